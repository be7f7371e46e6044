#pragma once
#include "platform/db/postgres/pg_connection.h"

// A whole result of the server's, read forward.
class PostgresCursor : public DbCursor {
public:
    // `shown`: the result's column of each of `columns`.
    PostgresCursor(PgResult result, QVector<DbColumn> columns, QVector<int> shown);
    const QVector<DbColumn>& Columns() const override { return columns_; }
    bool Next() override { return ++row_ < rows_; }
    QVariant Value(int column) const override;
    bool WholeNumber(int column, qint64& value) const override;

private:
    PgResult result_;
    QVector<DbColumn> columns_;
    QVector<int> shown_;
    int rows_ = 0;
    int row_ = -1;
};
