#pragma once
#include "platform/db/postgres/pg_connection.h"

// Rows of the server's, held one block at a time: a whole result, or the
// blocks of a cursor its connection declared, the next fetched when the
// reader passes the last row held. Closing it closes the server's cursor.
class PostgresCursor : public DbCursor {
public:
    // `shown`: the block's column of each of `columns`. `source` and `name`
    // are the connection's open cursor whose first block this is; without
    // them the block is the whole result.
    PostgresCursor(PgResult block, QVector<DbColumn> columns, QVector<int> shown, PostgresConnection* source = nullptr,
                   QByteArray name = {});
    ~PostgresCursor() override;
    const QVector<DbColumn>& Columns() const override { return columns_; }
    bool Next() override;
    QVariant Value(int column) const override;
    bool WholeNumber(int column, qint64& value) const override;
    // The connection goes away before its cursor: the rows not fetched are lost.
    void Detach()
    {
        source_ = nullptr;
        detached_ = true;
    }

private:
    void Hold(PgResult block);

    PgResult block_;
    QVector<DbColumn> columns_;
    QVector<int> shown_;
    PostgresConnection* source_;
    QByteArray name_;
    int rows_ = 0;
    int row_ = -1;
    bool detached_ = false;
};
