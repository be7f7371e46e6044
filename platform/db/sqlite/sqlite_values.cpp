/*
 * Converts values in both directions between the engine's QVariant and SQLite's storage classes.
 * FromSqliteValue and SqliteColumnValue both read a value's parts and share FromParts to build the
 * QVariant. ResultSqliteValue and BindSqliteValue both go through ToStorage, so a routine's result
 * and a bound parameter follow the same rules. Under those rules an empty text becomes null, and a
 * date becomes text.
 */
#include "platform/db/sqlite/sqlite_values.h"

#include <QDateTime>
#include <sqlite3.h>

namespace {

// bytes is the UTF-8 length for text and the byte count for a blob. Any type other than these
// four, including null, gives an invalid QVariant.
QVariant FromParts(int type, qint64 integer, double real, const unsigned char* text, const void* blob, int bytes)
{
    switch (type) {
    case SQLITE_INTEGER: return integer;
    case SQLITE_FLOAT: return real;
    case SQLITE_TEXT: return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
    case SQLITE_BLOB: return QByteArray(static_cast<const char*>(blob), bytes);
    default: return {};
    }
}

// A QVariant as one of SQLite's storage classes.
struct StorageValue {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;   // UTF-8 for text
};

StorageValue ToStorage(const QVariant& value)
{
    // The default StorageValue has type SQLITE_NULL.
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        // A bool is stored as 0 or 1.
        return {SQLITE_INTEGER, value.toLongLong(), 0, {}};
    case QMetaType::Double:
    case QMetaType::Float:
        return {SQLITE_FLOAT, 0, value.toDouble(), {}};
    case QMetaType::QByteArray:
        return {SQLITE_BLOB, 0, 0, value.toByteArray()};
    default: {
        // A date keeps only its seconds and drops any time zone. Any other type goes through
        // toString, and a type it cannot convert gives an empty text.
        const QString text = value.typeId() == QMetaType::QDateTime ? SqliteDateText(value.toDateTime()) : value.toString();
        // An empty QString therefore binds as NULL, not as a zero-length text.
        if (text.isEmpty()) return {};
        return {SQLITE_TEXT, 0, 0, text.toUtf8()};
    }
    }
}

}  // namespace

QString SqliteDateText(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QVariant FromSqliteValue(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    // Text and blob pointers first, then their size, as SQLite asks.
    const unsigned char* text = type == SQLITE_TEXT ? sqlite3_value_text(value) : nullptr;
    const void* blob = type == SQLITE_BLOB ? sqlite3_value_blob(value) : nullptr;
    return FromParts(type, sqlite3_value_int64(value), sqlite3_value_double(value), text, blob, sqlite3_value_bytes(value));
}

QVariant SqliteColumnValue(sqlite3_stmt* statement, int column)
{
    // The integer and double parts are read for every type; FromParts uses only the one that
    // matches the type.
    const int type = sqlite3_column_type(statement, column);
    const unsigned char* text = type == SQLITE_TEXT ? sqlite3_column_text(statement, column) : nullptr;
    const void* blob = type == SQLITE_BLOB ? sqlite3_column_blob(statement, column) : nullptr;
    return FromParts(type, sqlite3_column_int64(statement, column), sqlite3_column_double(statement, column), text, blob,
                     sqlite3_column_bytes(statement, column));
}

void ResultSqliteValue(sqlite3_context* context, const QVariant& value)
{
    const StorageValue v = ToStorage(value);
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_result_int64(context, v.integer); break;
    case SQLITE_FLOAT: sqlite3_result_double(context, v.real); break;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because v dies when this function returns.
    case SQLITE_BLOB: sqlite3_result_blob64(context, v.bytes.constData(), v.bytes.size(), SQLITE_TRANSIENT); break;
    case SQLITE_TEXT: sqlite3_result_text64(context, v.bytes.constData(), v.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
    default: sqlite3_result_null(context);
    }
    // Only a value that was a QDateTime is marked. A QString shaped like a date stays plain text.
    if (v.type == SQLITE_TEXT && value.typeId() == QMetaType::QDateTime) sqlite3_result_subtype(context, kSqliteDateSubtype);
}

// index counts from 1. The result code is returned rather than thrown, so the caller chooses how
// to report a failure.
int BindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    const StorageValue v = ToStorage(value);
    switch (v.type) {
    case SQLITE_INTEGER: return sqlite3_bind_int64(statement, index, v.integer);
    case SQLITE_FLOAT: return sqlite3_bind_double(statement, index, v.real);
    case SQLITE_BLOB: return sqlite3_bind_blob64(statement, index, v.bytes.constData(), v.bytes.size(), SQLITE_TRANSIENT);
    case SQLITE_TEXT:
        return sqlite3_bind_text64(statement, index, v.bytes.constData(), v.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    default: return sqlite3_bind_null(statement, index);
    }
}
