/*
 * Turns an SQLite result code and message into the server's "ORA-NNNNN: text" form. OracleMessage
 * first passes through any message that already holds an ORA code, then routes on the primary
 * code: constraint failures go to ConstraintMessage, file failures to FileMessage, a few codes map
 * directly, and the rest fall to ErrorMessage, which matches SQLite's message text. Constraint
 * messages use context.db to find the schema that owns the table and the server-style constraint
 * name through small catalog queries run by CatalogRows. The failed statement text tells a delete
 * from an insert and a bad first word from a later syntax error; anything unmatched becomes
 * ORA-20000 carrying SQLite's message.
 */
#include "platform/db/sqlite/errors.h"

#include "platform/db/sqlite/sql_tokens.h"

#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The rows of a small catalog query; empty on any failure.
QVector<QStringList> CatalogRows(sqlite3* db, const QString& sql, const QString& bind = {})
{
    QVector<QStringList> rows;
    sqlite3_stmt* statement = nullptr;
    // A statement that does not prepare yields no rows, which callers read as "not found".
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) return rows;
    const QByteArray bound = bind.toUtf8();
    // SQLITE_STATIC is enough because bound outlives the statement, which is finalized before
    // returning; a null bind leaves ?1 unbound.
    if (!bind.isNull()) sqlite3_bind_text(statement, 1, bound.constData(), bound.size(), SQLITE_STATIC);
    // A step error ends the loop just like SQLITE_DONE, so the rows read before it are still
    // returned.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

QString Quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The schema (attached database) that holds a table, first in search order.
QString SchemaOf(sqlite3* db, const QString& table)
{
    if (!db) return {};
    for (const QStringList& database : CatalogRows(db, QStringLiteral("PRAGMA database_list"))) {
        const QString schema = database.value(1);
        const auto found = CatalogRows(
            db, QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE").arg(Quoted(schema)),
            table);
        if (!found.isEmpty()) return schema.toUpper();
    }
    return {};
}

// How the server names the unique constraint over these columns.
QString UniqueConstraintName(sqlite3* db, const QString& schema, const QString& table, const QStringList& columns)
{
    QStringList key;
    // table_info column 5 is the key position (0 for columns outside the primary key) and column 1
    // the name, so key holds the primary-key columns in table-column order; the comparison below
    // is order-sensitive.
    for (const QStringList& column : CatalogRows(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(Quoted(schema), Quoted(table))))
        if (column.value(5).toInt() > 0) key << column.value(1).toUpper();
    // Example: a primary key on (A, B) and the message "UNIQUE constraint failed: T.A, T.B" give
    // columns [A, B], matching key, so the name is PK_T.
    if (key == columns) return QStringLiteral("PK_") + table;
    for (const QStringList& index : CatalogRows(db, QStringLiteral("PRAGMA %1.index_list(%2)").arg(Quoted(schema), Quoted(table)))) {
        // index_list column 2 is the unique flag and column 1 the index name; non-unique indexes
        // and SQLite's automatic sqlite_autoindex ones are skipped.
        if (index.value(2) != QStringLiteral("1") || index.value(1).startsWith(QStringLiteral("sqlite_autoindex"))) continue;
        QStringList indexColumns;
        // index_info column 2 is the indexed column's name.
        for (const QStringList& column : CatalogRows(db, QStringLiteral("PRAGMA %1.index_info(%2)").arg(Quoted(schema), Quoted(index.value(1)))))
            indexColumns << column.value(2).toUpper();
        if (indexColumns == columns) return index.value(1).toUpper();
    }
    // No primary key or named unique index has exactly these columns, so a name is made from the
    // table: UK_T.
    return QStringLiteral("UK_") + table;
}

// "UNIQUE constraint failed: T.A, T.B" -> table T, columns A, B
std::pair<QString, QStringList> FailedColumns(const QString& message)
{
    QString table;
    QStringList columns;
    // Each "T.A" item after "failed: " adds column A and sets the table to T, so the last item's
    // table is kept; a message without "failed: " gives an empty table and one empty column.
    for (const QString& item : message.section(QStringLiteral("failed: "), 1).split(QStringLiteral(", "))) {
        table = item.section(u'.', 0, 0).toUpper();
        columns << item.section(u'.', 1).toUpper();
    }
    return {table, columns};
}

QString ConstraintMessage(int code, const QString& message, const SqliteFailureContext& context)
{
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
        const auto [table, columns] = FailedColumns(message);
        // An empty schema (no db in the context, or no schema holds the table) reports "T.A, B"
        // instead; with schema MAIN the result is "MAIN.PK_T".
        const QString schema = SchemaOf(context.db, table);
        const QString constraint = schema.isEmpty() ? table + u'.' + columns.join(QStringLiteral(", "))
                                                    : schema + u'.' + UniqueConstraintName(context.db, schema, table, columns);
        return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(constraint);
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        const auto [table, columns] = FailedColumns(message);
        const QString schema = SchemaOf(context.db, table);
        // Only the first failed column is named, each part quoted: "MAIN"."T"."A", or "T"."A" when
        // no schema is found.
        const QString target = (schema.isEmpty() ? QString() : Quoted(schema) + u'.') + Quoted(table) + u'.' + Quoted(columns.value(0));
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(target);
    }
    case SQLITE_CONSTRAINT_CHECK:
        // The text after "failed: " is the constraint's name as SQLite reports it, upper-cased.
        return QStringLiteral("ORA-02290: check constraint (%1) violated").arg(message.section(QStringLiteral("failed: "), 1).toUpper());
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // Only a statement starting with DELETE (any case, leading spaces ignored) reports a child
        // record; inserts, updates and all others report a missing parent key.
        if (context.statement.trimmed().startsWith(QStringLiteral("DELETE"), Qt::CaseInsensitive))
            return QStringLiteral("ORA-02292: integrity constraint violated - child record found");
        return QStringLiteral("ORA-02291: integrity constraint violated - parent key not found");
    default:
        return QStringLiteral("ORA-20000: %1").arg(message);
    }
}

QString FileMessage(int primaryCode, const SqliteFailureContext& context)
{
    // The file comes from the context first, then from the main database of the connection; an
    // empty name at both steps falls back to the placeholder.
    QString file = context.file;
    if (file.isEmpty() && context.db) file = QString::fromUtf8(sqlite3_db_filename(context.db, "main"));
    if (file.isEmpty()) file = QStringLiteral("(unknown file)");
    switch (primaryCode) {
    case SQLITE_NOTADB: return QStringLiteral("ORA-01122: database file %1 failed verification check: file is not a database").arg(file);
    case SQLITE_CORRUPT: return QStringLiteral("ORA-01578: ORACLE data block corrupted (file %1)").arg(file);
    case SQLITE_CANTOPEN: return QStringLiteral("ORA-01157: cannot identify/lock data file %1").arg(file);
    case SQLITE_FULL: return QStringLiteral("ORA-01653: unable to extend table: database or disk is full (file %1)").arg(file);
    case SQLITE_READONLY: return QStringLiteral("ORA-16000: database open for read-only access (file %1)").arg(file);
    // Reached by SQLITE_IOERR, whose extended codes are all reduced to this one message.
    default: return QStringLiteral("ORA-01115: IO error reading block from file %1").arg(file);
    }
}

QString InvalidIdentifier(const QString& name)
{
    // Each dotted part is upper-cased and quoted separately: t.col becomes "T"."COL".
    QStringList parts = name.split(u'.');
    for (QString& part : parts) part = Quoted(part.toUpper());
    return QStringLiteral("ORA-00904: %1: invalid identifier").arg(parts.join(u'.'));
}

QString FirstWord(const QString& statement)
{
    // TokenizeSql may throw on text it cannot read; then there is no first word, and a syntax
    // error is reported as ORA-00933.
    try {
        const auto tokens = TokenizeSql(statement);
        return tokens.isEmpty() ? QString() : tokens.first().text;
    } catch (const std::exception&) {
        return {};
    }
}

QString ErrorMessage(const QString& message, const SqliteFailureContext& context)
{
    // The text following the first occurrence of prefix in the message.
    auto after = [&](const char* prefix) { return message.mid(message.indexOf(QLatin1String(prefix)) + qstrlen(prefix)); };
    if (message.startsWith(QLatin1String("no such table: ")) || message.startsWith(QLatin1String("no such view: ")))
        return QStringLiteral("ORA-00942: table or view does not exist");
    if (message.startsWith(QLatin1String("no such column: "))) return InvalidIdentifier(after("no such column: "));
    if (message.startsWith(QLatin1String("no such function: "))) return InvalidIdentifier(after("no such function: "));
    if (message.startsWith(QLatin1String("wrong number of arguments to function")))
        return QStringLiteral("ORA-00909: invalid number of arguments");
    if (message.startsWith(QLatin1String("ambiguous column name")))
        return QStringLiteral("ORA-00918: column ambiguously defined");
    // Matched anywhere in the message, not only at its start.
    if (message.contains(QLatin1String("already exists")))
        return QStringLiteral("ORA-00955: name is already used by an existing object");
    if (message.startsWith(QLatin1String("misuse of aggregate")))
        return QStringLiteral("ORA-00934: group function is not allowed here");
    if (message == QLatin1String("incomplete input")) return QStringLiteral("ORA-00921: unexpected end of SQL command");

    // SQLite reports the token where parsing stopped: "SELEC * FROM T" stops at SELEC, the first
    // word, so the statement itself is unknown (ORA-00900); "SELECT * FROM T X Y" stops at Y, so
    // the statement ran on too long (ORA-00933).
    static const QRegularExpression nearToken(QStringLiteral("^near \"(.*)\": syntax error$"));
    if (const auto near = nearToken.match(message); near.hasMatch()) {
        if (near.captured(1).compare(FirstWord(context.statement), Qt::CaseInsensitive) == 0)
            return QStringLiteral("ORA-00900: invalid SQL statement");
        return QStringLiteral("ORA-00933: SQL command not properly ended");
    }
    // "table T has 2 columns but 3 values were supplied", "3 values for 2 columns"
    static const QRegularExpression valueCount(
        QStringLiteral("has (\\d+) columns but (\\d+) values were supplied|^(\\d+) values for (\\d+) columns"));
    if (const auto counts = valueCount.match(message); counts.hasMatch()) {
        // The two alternatives fill different groups: the first form puts columns in 1 and values
        // in 2, the second values in 3 and columns in 4; "table T has 2 columns but 3 values were
        // supplied" gives columns 2, values 3, hence too many values.
        const int columns = counts.captured(1).isEmpty() ? counts.captured(4).toInt() : counts.captured(1).toInt();
        const int values = counts.captured(2).isEmpty() ? counts.captured(3).toInt() : counts.captured(2).toInt();
        return values > columns ? QStringLiteral("ORA-00913: too many values") : QStringLiteral("ORA-00947: not enough values");
    }
    return QStringLiteral("ORA-20000: %1").arg(message);
}

}  // namespace

QString OracleMessage(int sqliteResultCode, const QString& sqliteMessage, const SqliteFailureContext& context)
{
    // An ORA code anywhere in the message is kept from that point on: "xyz: ORA-20001: bad"
    // becomes "ORA-20001: bad".
    static const QRegularExpression oracleCode(QStringLiteral("ORA-\\d{5}"));
    if (const auto existing = oracleCode.match(sqliteMessage); existing.hasMatch())
        return sqliteMessage.mid(existing.capturedStart());

    // The low byte is the primary code; ConstraintMessage gets the full extended code, so a bare
    // SQLITE_CONSTRAINT without an extended code ends in its ORA-20000 case.
    switch (sqliteResultCode & 0xff) {
    case SQLITE_CONSTRAINT: return ConstraintMessage(sqliteResultCode, sqliteMessage, context);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
        // Only the primary code is passed, so FileMessage chooses by the kind of failure alone.
        return FileMessage(sqliteResultCode & 0xff, context);
    case SQLITE_MISMATCH: return QStringLiteral("ORA-00932: inconsistent datatypes");
    case SQLITE_TOOBIG: return QStringLiteral("ORA-01489: result of string concatenation is too long");
    case SQLITE_NOMEM: return QStringLiteral("ORA-04030: out of process memory");
    case SQLITE_INTERRUPT: return QStringLiteral("ORA-01013: user requested cancel of current operation");
    case SQLITE_AUTH:
    case SQLITE_PERM:
        return QStringLiteral("ORA-01031: insufficient privileges");
    case SQLITE_RANGE: return QStringLiteral("ORA-01006: bind variable does not exist");
    // SQLITE_ERROR and every other code not listed are told apart by the message text.
    default: return ErrorMessage(sqliteMessage, context);
    }
}
