#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

struct sqlite3;

// The server's tables, described once: the DDL and the triggers that hold
// the server's rules are made from these descriptions.
namespace ZepraServer {

struct ColumnSpec {
    QString name;
    QString type;            // NUMBER(n), VARCHAR2(n), DATE, BLOB
    bool required = false;
};

struct TableSpec {
    QString schema;
    QString name;
    QVector<ColumnSpec> columns;
    QStringList primaryKey;
};

const QVector<TableSpec>& ServerTables();

// What the rules of either server are written with: a text as an SQL
// literal, a column's full name as the ORA messages give it, and the length
// a VARCHAR2(n) column allows (0 for any other type).
QString SqlText(const QString& text);
QString FullName(const TableSpec& table, const ColumnSpec& column);
int MaximumLength(const ColumnSpec& column);

// Creates every table with its rules in a connection that has the schemas attached.
void CreateSchema(sqlite3* db);

}  // namespace ZepraServer
