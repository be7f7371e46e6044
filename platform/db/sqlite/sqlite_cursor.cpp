/*
 * Reads a query's rows forward from one prepared statement that the cursor owns and finalizes,
 * turning each column value into the engine's QVariant. The constructor asks SQLite for each
 * column's declared type, then reads the first row at once, so that a column with no usable
 * declared type takes its type from that first value. Next hands out that stored row first and
 * only then steps the statement. ThrowSqliteError turns SQLite failures into the server's ORA
 * messages and never returns.
 */
#include "platform/db/sqlite/sqlite_cursor.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/errors.h"
#include "platform/db/sqlite/sqlite_columns.h"
#include "platform/db/sqlite/sqlite_values.h"

#include <QDateTime>
#include <sqlite3.h>

void ThrowSqliteError(sqlite3* db, int resultCode, const QString& statement, const QString& file)
{
    // With a handle, the connection's extended code and last message are used; without one, only
    // the given result code and its generic text.
    const int code = db ? sqlite3_extended_errcode(db) : resultCode;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw EDatabaseError(OracleMessage(code, message, SqliteFailureContext{db, statement, file}));
}

SqliteCursor::SqliteCursor(sqlite3_stmt* statement) : statement_(statement)
{
    // The cursor owns the statement from here on, and a throwing constructor never reaches the
    // destructor, so the catch must finalize it.
    try {
        const int count = sqlite3_column_count(statement_);
        for (int c = 0; c < count; ++c) {
            const char* declared = sqlite3_column_decltype(statement_, c);
            columns_.append(DeclaredColumn(QString::fromUtf8(sqlite3_column_name(statement_, c)),
                                           declared ? QString::fromUtf8(declared) : QString()));
            // True only for a non-null, non-empty declared type; an expression column gets false.
            declared_.append(declared != nullptr && *declared);
        }
        firstPending_ = Step();
        for (int c = 0; c < count; ++c) {
            // Only untyped columns are inferred, and only from a first row. A null first value
            // leaves the column ftUnknown.
            if (columns_[c].type != TFieldType::ftUnknown) continue;
            if (!firstPending_) continue;
            const QVariant value = Value(c);
            switch (value.typeId()) {
            case QMetaType::LongLong: columns_[c].type = TFieldType::ftInteger; break;
            case QMetaType::Double: columns_[c].type = TFieldType::ftFloat; break;
            case QMetaType::QDateTime: columns_[c].type = TFieldType::ftDateTime; break;
            case QMetaType::QByteArray: columns_[c].type = TFieldType::ftBlob; break;
            case QMetaType::QString: columns_[c].type = TFieldType::ftString; break;
            default: break;   // null: the values tell their own type
            }
        }
    } catch (...) {
        sqlite3_finalize(statement_);
        throw;
    }
}

SqliteCursor::~SqliteCursor() { sqlite3_finalize(statement_); }

bool SqliteCursor::Step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    // Set on an error as well as on the end, so Next does not step a statement that has already
    // failed.
    atEnd_ = true;
    if (rc == SQLITE_DONE) return false;
    ThrowSqliteError(sqlite3_db_handle(statement_), rc, QString::fromUtf8(sqlite3_sql(statement_)));
}

bool SqliteCursor::Next()
{
    // The row read by the constructor is handed out by the first Next without stepping again.
    if (firstPending_) {
        firstPending_ = false;
        return true;
    }
    if (atEnd_) return false;
    return Step();
}

QVariant SqliteCursor::Value(int column) const
{
    // numbers are most of what is read (a table's keys): straight through
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_NULL: return {};
    default: break;
    }
    // Dates travel as ISO text; a declared DATE column may hold just the day.
    // An expression is a date only when a routine marked it so: UPPER of a
    // text that looks like a date is still a text.
    const bool dateColumn = declared_[column] && columns_[column].type == TFieldType::ftDateTime;
    // The subtype is checked only for expression columns; ResultSqliteValue sets it when a routine
    // returns a QDateTime.
    const bool markedDate =
        !declared_[column] && sqlite3_value_subtype(sqlite3_column_value(statement_, column)) == kSqliteDateSubtype;
    QVariant value = SqliteColumnValue(statement_, column);
    // A declared DATE column may hold "YYYY-MM-DD" alone; a marked expression must carry the time
    // as well.
    if (value.typeId() == QMetaType::QString && (dateColumn || markedDate) &&
        IsStoredDate(value.toString(), dateColumn)) return StoredDate(value.toString());
    return value;
}

bool SqliteCursor::WholeNumber(int column, qint64& value) const
{
    // No conversion is done: a float or text value returns false and leaves value untouched.
    if (sqlite3_column_type(statement_, column) != SQLITE_INTEGER) return false;
    value = sqlite3_column_int64(statement_, column);
    return true;
}
