#pragma once
// A ZEPRA server in a private PostgreSQL cluster of its own (started with
// tests/support/private_postgres.sh, stopped at exit) holding a million
// locations, and its baseline: the keys read straight through libpq.
#include "platform/base/namevaluelist.h"

#include <QString>
#include <QTemporaryDir>
#include <cstddef>

struct pg_conn;

class MillionLocationsPostgres {
public:
    static constexpr int kRows = 1000000;

    static MillionLocationsPostgres& Instance();

    // Why there is no server (empty when there is one).
    QString Why() const { return why_; }
    NameValueList Login() const;
    // SELECT codigo_localizacao ... ORDER BY codigo_localizacao into a vector
    // through the baseline's own connection; returns the number of keys read.
    size_t ReadKeysThroughLibpq() const;

private:
    MillionLocationsPostgres();
    ~MillionLocationsPostgres();

    QTemporaryDir dir_;
    QString cluster_;   // the private cluster's directory
    QString server_;    // its libpq connection to the ZEPRA database
    QString why_;
    pg_conn* conn_ = nullptr;
};
