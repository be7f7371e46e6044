#pragma once
#include "platform/db/driver.h"

struct sqlite3_stmt;

// A result read forward from a prepared statement. The first row is read
// when the cursor is made, so that an expression column (no declared type)
// takes its type from its first value and errors surface at once.
class SqliteCursor : public DbCursor {
public:
    // Takes the statement, already bound; throws the server's error.
    explicit SqliteCursor(sqlite3_stmt* statement);
    ~SqliteCursor() override;

    const QVector<DbColumn>& Columns() const override { return columns_; }
    bool Next() override;
    QVariant Value(int column) const override;
    bool WholeNumber(int column, qint64& value) const override;

private:
    bool Step();   // false at the end

    sqlite3_stmt* statement_;
    QVector<DbColumn> columns_;
    QVector<bool> declared_;
    bool firstPending_ = false;
    bool atEnd_ = false;
};

// Throws the connection's last error as the server tells it; the failing
// statement's text and the schema file help it name what failed.
[[noreturn]] void ThrowSqliteError(struct sqlite3* db, int resultCode, const QString& statement = {}, const QString& file = {});
