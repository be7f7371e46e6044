#pragma once
// A server made by the server's own set-up holding a million locations
// (codes 1 to 1,000,000; ZEPRA_BENCH_LOCATIONS=N for another size), and the baseline every register benchmark is held
// against: the keys read straight through SQLite's C API.
#include <QString>
#include <QTemporaryDir>
#include <cstddef>

struct sqlite3;

class MillionLocations {
public:
    static int Rows();

    // Made once per run: seeding takes a while.
    static MillionLocations& Instance();

    QString Directory() const { return dir_.path(); }
    // The baseline's own connection, opened as the driver opens its own.
    sqlite3* Handle() const { return db_; }

    // SELECT CODIGO_LOCALIZACAO ... ORDER BY CODIGO_LOCALIZACAO into a vector;
    // returns the number of keys read.
    size_t ReadKeysThroughSqlite() const;

private:
    MillionLocations();
    ~MillionLocations();

    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};
