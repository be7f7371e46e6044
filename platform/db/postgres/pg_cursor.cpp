#include "platform/db/postgres/pg_cursor.h"

#include "platform/db/postgres/pg_values.h"

#include <libpq-fe.h>

PostgresCursor::PostgresCursor(PgResult result, QVector<DbColumn> columns, QVector<int> shown)
    : result_(std::move(result)), columns_(std::move(columns)), shown_(std::move(shown)), rows_(PQntuples(result_.get()))
{
}

QVariant PostgresCursor::Value(int column) const { return PgValue(result_.get(), row_, shown_[column]); }

bool PostgresCursor::WholeNumber(int shownColumn, qint64& value) const
{
    const int column = shown_[shownColumn];
    if (PQgetisnull(result_.get(), row_, column)) return false;
    bool ok = false;
    value = QByteArray::fromRawData(PQgetvalue(result_.get(), row_, column), PQgetlength(result_.get(), row_, column)).toLongLong(&ok);
    return ok;
}
