#include "platform/db/sqlite/sqlite_connection.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/dialect.h"
#include "platform/db/sqlite/dialect_functions.h"
#include "platform/db/sqlite/dictionary_views.h"
#include "platform/db/sqlite/errors.h"
#include "platform/db/sqlite/oracle_builtins.h"
#include "platform/db/sqlite/routines.h"
#include "platform/db/sqlite/sqlite_columns.h"
#include "platform/db/sqlite/sqlite_cursor.h"
#include "platform/db/sqlite/sqlite_values.h"
#include "platform/db/sqlite/sql_tokens.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <memory>
#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr qint64 kMappedBytes = qint64(1) << 30;   // per schema file
constexpr int kStepsBetweenLooks = 1000;            // a few microseconds

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

QString SchemaFile(const QString& directory, const QString& schema)
{
    return QDir(directory).filePath(schema + QLatin1String(".db"));
}

// "ZEPRA_FRO.LOCALIZACAO" -> schema and table, quotes dropped.
std::pair<QString, QString> SplitTableName(const QString& qualified)
{
    QString name = qualified.trimmed();
    name.remove(QLatin1Char('"'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {QString(), name};
    return {name.left(dot), name.mid(dot + 1)};
}

QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Whether a finished statement changed rows, so that sqlite3_changes() tells
// about it and not about an earlier one (DDL leaves it untouched).
bool IsDataChange(sqlite3_stmt* statement)
{
    if (sqlite3_stmt_readonly(statement)) return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(statement)).trimmed();
    qsizetype end = 0;
    while (end < sql.size() && sql[end].isLetter()) ++end;
    const QString verb = sql.left(end).toUpper();
    return verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE") ||
           verb == QLatin1String("REPLACE") || verb == QLatin1String("WITH");
}
}

const QStringList& SqliteConnection::Schemas()
{
    static const QStringList schemas = {QStringLiteral("ZEPRA"), QStringLiteral("ZEPRA_FRO"), QStringLiteral("ZEPRA_FIS")};
    return schemas;
}

SqliteConnection::SqliteConnection(const QString& directory, const QString& user, const QString& password)
    : directory_(QDir(directory).absolutePath())
{
    for (const QString& schema : Schemas()) {
        if (!QFileInfo(SchemaFile(directory_, schema)).isFile())
            throw EDatabaseError(QStringLiteral("ORA-12541: TNS:no listener (%1 is not a server directory: %2.db is missing)")
                                     .arg(QDir::toNativeSeparators(directory_), schema));
    }
    // The main database lives in memory; the schema files are attached read-write
    // and never created here (the server's own set-up creates them). A
    // connection serves one thread, the user interface's: no mutex per call.
    const int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError(OracleMessage(rc, message, SqliteFailureContext{nullptr, {}, directory_}));
    }
    try {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        AttachSchemas();
        Configure();
        CheckAccount(user, password);
        InstallSessionUser(db_, user);
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(db_);
}

void SqliteConnection::AttachSchemas()
{
    for (const QString& schema : Schemas()) {
        const QString path = QDir::toNativeSeparators(SchemaFile(directory_, schema));
        const QByteArray uri = (QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QLatin1String("?mode=rw")).toUtf8();
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QuotedName(schema)).toUtf8().constData(), -1,
                                    &raw, nullptr);
        Statement attach(raw);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(raw, 1, uri.constData(), static_cast<int>(uri.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_step(raw) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
        // A file that is no database, or a damaged one, fails here or on the first read of its schema.
        const QByteArray probe = QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(QuotedName(schema)).toUtf8();
        if (rc == SQLITE_OK) rc = sqlite3_exec(db_, probe.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, {}, path);
    }
    // Before anything is written (the journal mode is): a file that is not
    // the server's is left as it is, and one that cannot be written is named.
    for (const QString& schema : Schemas()) {
        const QString path = QDir::toNativeSeparators(SchemaFile(directory_, schema));
        if (SchemaMark(schema) != kServerMark)
            throw EDatabaseError(QStringLiteral("ORA-12541: TNS:no listener (%1 is not a ZEPRA server: %2.db is not one of its schema files)")
                                     .arg(QDir::toNativeSeparators(directory_), schema));
        if (sqlite3_db_readonly(db_, schema.toUtf8().constData()) == 1)
            throw EDatabaseError(OracleMessage(SQLITE_READONLY, {}, SqliteFailureContext{nullptr, {}, path}));
    }
}

int SqliteConnection::SchemaMark(const QString& schema)
{
    Statement pragma(Prepare(QStringLiteral("PRAGMA %1.application_id").arg(QuotedName(schema)), {}, {}));
    return sqlite3_step(pragma.get()) == SQLITE_ROW ? sqlite3_column_int(pragma.get(), 0) : 0;
}

void SqliteConnection::Configure()
{
    for (const QString& schema : Schemas()) {
        Run(QStringLiteral("PRAGMA %1.journal_mode=WAL").arg(QuotedName(schema)).toUtf8());
        // Pages read straight from the system's file cache: counting or
        // skipping a big table's keys then costs no copy of every page.
        Run(QStringLiteral("PRAGMA %1.mmap_size=%2").arg(QuotedName(schema)).arg(kMappedBytes).toUtf8());
    }
    Run("PRAGMA foreign_keys=ON");
    // Before the dialect: the pragma installs SQLite's own LIKE, which the
    // dialect then replaces with its Unicode-aware one.
    Run("PRAGMA case_sensitive_like=ON");
    InstallDialect(db_);
    InstallRoutines(db_, ServerRoutines());
    InstallDictionary(db_, Schemas());
}

void SqliteConnection::CheckAccount(const QString& user, const QString& password)
{
    Statement exists(Prepare(QStringLiteral("SELECT 1 FROM \"ZEPRA\".sqlite_master WHERE type IN ('table', 'view') "
                                            "AND upper(name) = 'CONTA_SERVIDOR'"), {}, {}));
    if (sqlite3_step(exists.get()) != SQLITE_ROW) return;   // a server without accounts lets everyone in
    exists.reset();
    Statement login(Prepare(QStringLiteral("SELECT 1 FROM \"ZEPRA\".CONTA_SERVIDOR WHERE upper(USUARIO) = upper(?1) AND SENHA = ?2"),
                            {QStringLiteral("1"), QStringLiteral("2")},
                            {DbBind{QStringLiteral("1"), user}, DbBind{QStringLiteral("2"), password}}));
    const int rc = sqlite3_step(login.get());
    if (rc == SQLITE_ROW) return;
    if (rc != SQLITE_DONE) ThrowSqliteError(db_, rc, QString::fromUtf8(sqlite3_sql(login.get())));
    throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
}

void SqliteConnection::Run(const QByteArray& sql)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, QString::fromUtf8(sql));
    RunToEnd(raw);
}

sqlite3_stmt* SqliteConnection::Prepare(const QString& sqliteSql, const QStringList& bindNames, const QVector<DbBind>& binds)
{
    if (!db_) throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
    const QByteArray text = sqliteSql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &raw, &tail);
    Statement statement(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, sqliteSql);
    if (!raw) throw EDatabaseError(QStringLiteral("ORA-00900: invalid SQL statement"));
    // SQLite stops at a NUL or after the first statement: what it would not
    // read must not be silently left out of what runs.
    const QString unread = QString::fromUtf8(tail, text.constData() + text.size() - tail);
    if (const SqlScan rest = ScanSql(unread); !rest.tokens.isEmpty() || rest.open != SqlOpen::Nothing)
        throw EDatabaseError(QStringLiteral("ORA-00911: invalid character"));
    for (int i = 0; i < bindNames.size(); ++i) {
        const DbBind* bind = nullptr;
        for (const DbBind& candidate : binds)
            if (candidate.name.compare(bindNames[i], Qt::CaseInsensitive) == 0) bind = &candidate;
        if (!bind) throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound"));
        const int bound = BindSqliteValue(raw, i + 1, bind->value);
        if (bound != SQLITE_OK) ThrowSqliteError(db_, bound, sqliteSql);
    }
    return statement.release();
}

void SqliteConnection::RunToEnd(sqlite3_stmt* statement)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) ThrowSqliteError(db_, rc, QString::fromUtf8(sqlite3_sql(statement)));
}

// SQLite has no row locks: FOR UPDATE takes the server's write lock, so it
// waits for a writer as an update does (NOWAIT: not at all). Every command is
// confirmed at its end, so the lock is given back before the rows are read.
void SqliteConnection::TakeWriteLock(bool noWait)
{
    if (noWait) sqlite3_busy_timeout(db_, 0);
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (noWait) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (rc != SQLITE_OK) ThrowSqliteError(db_, rc, QStringLiteral("BEGIN IMMEDIATE"));
    Run("COMMIT");
}

std::unique_ptr<DbCursor> SqliteConnection::Select(const QString& sql, const QVector<DbBind>& binds)
{
    const SqliteTranslation translation = TranslateOracleSql(sql, ServerRoutines());
    // Only a query gives a cursor; anything else must not run here.
    const auto notAQuery = [] { return EDatabaseError(QStringLiteral("Este comando não devolve linhas: não pode ser aberto como consulta")); };
    if (translation.isBlock || translation.statements.size() != 1) throw notAQuery();
    const SqliteStatement& only = translation.statements.first();
    Statement statement(Prepare(only.sql, only.bindNames, binds));
    if (sqlite3_column_count(statement.get()) == 0) throw notAQuery();
    if (translation.rowLock != RowLock::None) TakeWriteLock(translation.rowLock == RowLock::NoWait);
    return std::make_unique<SqliteCursor>(statement.release());
}

qint64 SqliteConnection::Execute(const QString& sql, const QVector<DbBind>& binds)
{
    const SqliteTranslation translation = TranslateOracleSql(sql, ServerRoutines());
    if (!translation.isBlock) {
        qint64 changed = 0;
        for (const SqliteStatement& step : translation.statements) {
            Statement statement(Prepare(step.sql, step.bindNames, binds));
            RunToEnd(statement.get());
            changed = IsDataChange(statement.get()) ? sqlite3_changes64(db_) : 0;
        }
        return changed;
    }
    // A block is all or nothing. Outside a transaction it takes the write
    // lock up front, so a block that reads first and writes later cannot
    // find its snapshot stale when another user wrote in between.
    const bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
    Run(ownTransaction ? "BEGIN IMMEDIATE" : "SAVEPOINT zepra_block");
    try {
        for (const SqliteStatement& step : translation.statements) {
            Statement statement(Prepare(step.sql, step.bindNames, binds));
            RunToEnd(statement.get());
        }
    } catch (...) {
        sqlite3_exec(db_, ownTransaction ? "ROLLBACK" : "ROLLBACK TO zepra_block; RELEASE zepra_block", nullptr, nullptr, nullptr);
        throw;
    }
    Run(ownTransaction ? "COMMIT" : "RELEASE zepra_block");
    return 0;
}

QVector<SqliteConnection::TableInfoRow> SqliteConnection::TableInfo(const QString& table)
{
    const auto [schema, name] = SplitTableName(table);
    const QString pragma = schema.isEmpty() ? QStringLiteral("PRAGMA table_info(%1)").arg(QuotedName(name))
                                            : QStringLiteral("PRAGMA %1.table_info(%2)").arg(QuotedName(schema), QuotedName(name));
    Statement statement(Prepare(pragma, {}, {}));
    QVector<TableInfoRow> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        TableInfoRow row;
        row.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1)));
        row.type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 2)));
        row.notNull = sqlite3_column_int(statement.get(), 3) != 0;
        row.keyPosition = sqlite3_column_int(statement.get(), 5);
        rows.append(row);
    }
    if (rc != SQLITE_DONE) ThrowSqliteError(db_, rc, pragma);
    if (rows.isEmpty()) throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
    return rows;
}

QStringList SqliteConnection::PrimaryKey(const QString& table)
{
    QVector<TableInfoRow> rows = TableInfo(table);
    std::stable_sort(rows.begin(), rows.end(), [](const TableInfoRow& a, const TableInfoRow& b) { return a.keyPosition < b.keyPosition; });
    QStringList key;
    for (const TableInfoRow& row : rows)
        if (row.keyPosition > 0) key.append(row.name);
    return key;
}

QVector<DbColumn> SqliteConnection::TableColumns(const QString& table)
{
    QVector<DbColumn> columns;
    for (const TableInfoRow& row : TableInfo(table)) {
        DbColumn column = DeclaredColumn(row.name, row.type);
        column.nullable = !row.notNull;
        columns.append(column);
    }
    return columns;
}

// Every table and view of the schema files is the user's: the embedded
// server has one account. Names as the dialect reads them unquoted, in
// capitals, whatever case made them.
QVector<DbTableName> SqliteConnection::Tables()
{
    QVector<DbTableName> tables;
    for (const QString& schema : Schemas()) {
        const QString sql = QStringLiteral("SELECT name, type FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                           "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY upper(name)")
                                .arg(QuotedName(schema));
        Statement statement(Prepare(sql, {}, {}));
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const auto text = [&](int column) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column))); };
            tables.append({schema, text(0).toUpper(), text(1) == QLatin1String("view")});
        }
        if (rc != SQLITE_DONE) ThrowSqliteError(db_, rc, sql);
    }
    return tables;
}

std::unique_ptr<DbCursor> SqliteConnection::SelectWithin(const QString& sql, const QVector<DbBind>& binds, std::chrono::milliseconds budget)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + budget;
    // The clock is looked at every so many steps of the statement; a true
    // answer stops it (SQLITE_INTERRUPT).
    sqlite3_progress_handler(db_, kStepsBetweenLooks,
                             [](void* until) { return Clock::now() > *static_cast<const Clock::time_point*>(until) ? 1 : 0; },
                             const_cast<Clock::time_point*>(&deadline));
    std::unique_ptr<DbCursor> cursor;
    try {
        cursor = Select(sql, binds);   // the cursor reads its first row here
    } catch (const EDatabaseError&) {
    }
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    return cursor;
}

void SqliteConnection::Interrupt()
{
    if (db_) sqlite3_interrupt(db_);
}
