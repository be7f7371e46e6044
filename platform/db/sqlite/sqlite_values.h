#pragma once
#include <QVariant>

struct sqlite3_context;
struct sqlite3_stmt;
struct sqlite3_value;

// Values between the engine (QVariant: null, qint64, double, QString,
// QByteArray, QDateTime) and SQLite. Dates are stored as text
// "YYYY-MM-DD HH:MM:SS"; as on the server we imitate, an empty text is null.

QString SqliteDateText(const QDateTime& moment);

// Marks the dates that routines return (SYSDATE): an expression column reads
// as a date only when its value carries the mark, never by the look of a text.
constexpr unsigned int kSqliteDateSubtype = 'D';

QVariant FromSqliteValue(sqlite3_value* value);
QVariant SqliteColumnValue(sqlite3_stmt* statement, int column);
void ResultSqliteValue(sqlite3_context* context, const QVariant& value);
int BindSqliteValue(sqlite3_stmt* statement, int index, const QVariant& value);   // an SQLite result code
