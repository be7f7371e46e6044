#pragma once
#include <QString>
#include <QStringList>

struct sqlite3;

// A connection of the server's own, outside the driver: for building a
// server and for work that must commit by itself (the location sequence).
// Each schema file <dir>/<schema>.db is attached under the schema's name,
// with the dialect and the server's routines installed, as the driver does.
class SchemaConnection {
public:
    enum class Files { MustExist, Create };
    SchemaConnection(const QString& dir, const QStringList& schemas, Files files);
    ~SchemaConnection();
    SchemaConnection(const SchemaConnection&) = delete;
    SchemaConnection& operator=(const SchemaConnection&) = delete;

    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};
