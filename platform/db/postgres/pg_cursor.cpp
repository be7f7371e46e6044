/*
 * Reads a select's rows one libpq result block at a time. A reader backed by a cursor registers
 * with its connection and holds the first block. Once the reader passes the last row held, Next
 * fetches the next block by name. A block shorter than kFetchRows closes the server's cursor at
 * once, so the destructor closes it only if it is still open.
 */
#include "platform/db/postgres/pg_cursor.h"

#include "platform/base/exception.h"
#include "platform/db/postgres/pg_values.h"

#include <libpq-fe.h>

PostgresCursor::PostgresCursor(PgResult block, QVector<DbColumn> columns, QVector<int> shown, PostgresConnection* source,
                               QByteArray name)
    : columns_(std::move(columns)), shown_(std::move(shown)), source_(source), name_(std::move(name))
{
    if (source_) source_->Adopt(name_, this);
    Hold(std::move(block));
}

PostgresCursor::~PostgresCursor()
{
    if (source_) source_->CloseCursor(name_);
}

// A block shorter than a fetch is the last: the server's cursor is done.
void PostgresCursor::Hold(PgResult block)
{
    block_ = std::move(block);
    rows_ = PQntuples(block_.get());
    row_ = -1;
    if (source_ && rows_ < PostgresConnection::kFetchRows) std::exchange(source_, nullptr)->CloseCursor(name_);
}

bool PostgresCursor::Next()
{
    if (row_ + 1 < rows_) return ++row_, true;
    // This is checked before source_ because Detach clears source_. Without it, a reader cut off
    // partway would end quietly, as if every row had been read.
    if (detached_) throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
    if (!source_) return false;
    block_.reset();   // one block held at a time
    rows_ = 0;
    Hold(source_->FetchBlock(name_));
    // The recursion ends: an empty block closes the cursor (0 < kFetchRows) and clears source_, so
    // the next call returns false.
    return Next();
}

QVariant PostgresCursor::Value(int column) const { return PgValue(block_.get(), row_, shown_[column]); }

bool PostgresCursor::WholeNumber(int shownColumn, qint64& value) const
{
    const int column = shown_[shownColumn];
    if (PQgetisnull(block_.get(), row_, column)) return false;
    bool ok = false;
    value = QByteArray::fromRawData(PQgetvalue(block_.get(), row_, column), PQgetlength(block_.get(), row_, column)).toLongLong(&ok);
    return ok;
}
