#include "platform/db/postgres/pg_cursor.h"

#include "platform/db/postgres/pg_values.h"

#include <libpq-fe.h>

PostgresCursor::PostgresCursor(PgResult result, QVector<DbColumn> columns)
    : result_(std::move(result)), columns_(std::move(columns)), rows_(PQntuples(result_.get()))
{
}

QVariant PostgresCursor::Value(int column) const { return PgValue(result_.get(), row_, column); }

bool PostgresCursor::WholeNumber(int column, qint64& value) const
{
    if (PQgetisnull(result_.get(), row_, column)) return false;
    bool ok = false;
    value = QByteArray::fromRawData(PQgetvalue(result_.get(), row_, column), PQgetlength(result_.get(), row_, column)).toLongLong(&ok);
    return ok;
}
