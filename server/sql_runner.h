#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;

// The server's own statements, in SQLite's SQL (not the dialect), with
// ?1, ?2 ... binds. Failures throw EDatabaseError in the server's words.
namespace ZepraServer {

using SqlRow = QVector<QVariant>;

QVector<SqlRow> RunSql(sqlite3* db, const QString& sql, const QVector<QVariant>& binds = {});
// The first column of the first row; null when there is no row.
QVariant SqlValue(sqlite3* db, const QString& sql, const QVector<QVariant>& binds = {});
// Several statements separated by semicolons, without binds.
void RunScript(sqlite3* db, const QString& script);

}  // namespace ZepraServer
