#include "platform/db/postgres/pg_connection.h"

#include "platform/base/exception.h"
#include "platform/db/postgres/pg_cursor.h"
#include "platform/db/postgres/pg_errors.h"
#include "platform/db/postgres/pg_statements.h"
#include "platform/db/postgres/pg_login.h"
#include "platform/db/postgres/pg_values.h"
#include "platform/db/sqlite/sqlite_columns.h"

#include <QRegularExpression>
#include <libpq-fe.h>
#include <poll.h>

namespace {

// The schemas of a server, searched in this order for a bare table name.
const QStringList kSchemas = {QStringLiteral("zepra"), QStringLiteral("zepra_fro"), QStringLiteral("zepra_fis")};

PgResult Hold(PGresult* result) { return PgResult(result, PQclear); }

// Whether a connection that was idle has been dropped by its server (a
// restart, a stop, a failover): the server's last words, or the end of the
// stream, are already waiting on the socket.
bool Dropped(PGconn* conn)
{
    for (;;) {
        if (PQstatus(conn) != CONNECTION_OK) return true;
        pollfd socket{PQsocket(conn), POLLIN, 0};
        if (poll(&socket, 1, 0) <= 0) return false;
        if (!PQconsumeInput(conn)) return true;
    }
}

// Whether the server can keep a statement's rows in a held cursor: a query
// that neither locks its rows nor writes. Others are read whole.
bool ReadableByCursor(const QString& sql)
{
    static const QRegularExpression query(QStringLiteral(R"(^[\s(]*(select|values|with)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lockOrWrite(QStringLiteral(R"(\b(for\s+(update|share|no\s+key|key)|insert|update|delete|merge)\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch() && !lockOrWrite.match(sql).hasMatch();
}

}  // namespace

PostgresConnection::PostgresConnection(const QString& server) : server_(server.trimmed()) { Open(); }

void PostgresConnection::Open()
{
    // The cursors of a session before are gone with it.
    for (const QByteArray& cursor : cursors_.keys()) lostCursors_.insert(cursor, QStringLiteral("ORA-03113: end-of-file on communication channel"));
    readingCursor_.clear();
    conn_ = OpenPostgres(server_, password_);
    try {
        // The server's notices are for its administrator, not for the workstation's terminal.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        RunScript(QStringLiteral("SET search_path = zepra, zepra_fro, zepra_fis; SET lock_timeout = '%1s'; SET datestyle = ISO; "
                                 "SET client_encoding = 'UTF8'; SET client_min_messages = warning")
                      .arg(kLockWaitSeconds));
        KeepStandardStrings();
        cancel_ = PQgetCancel(conn_);
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

// The next action after a lost connection opens a new one, to the same
// server or to whichever of its hosts now takes writes. Work of a
// transaction that was open when the server went is lost: that is reported,
// and nothing is run again.
void PostgresConnection::Reconnect()
{
    if (conn_) {
        // As it was when the last statement ended: a dropped connection knows no more.
        const bool inTransaction = PQtransactionStatus(conn_) != PQTRANS_IDLE && readingCursor_.isEmpty();
        if (!Dropped(conn_)) return;
        PQfinish(conn_);
        conn_ = nullptr;
        sessionWork_ = {};
        if (inTransaction) throw EDatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    }
    try {
        Open();
    } catch (const EDatabaseError& failure) {
        throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE (%1)").arg(failure.Message()));
    }
}

PostgresConnection::PostgresConnection(const QString& server, const QString& user, const QString& password)
    : PostgresConnection(server)
{
    try {
        CheckAccount(user, password);
        // USER in a statement is the account that logged in, as on the embedded server
        Run(QStringLiteral("SELECT set_config('zepra.usuario', upper($1), false)"), {user});
        LoadRoutines();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

PostgresConnection::~PostgresConnection()
{
    for (PostgresCursor* cursor : std::as_const(cursors_)) cursor->Detach();
    PQfreeCancel(cancel_);
    PQfinish(conn_);
}

void PostgresConnection::Interrupt()
{
    char why[256];
    if (cancel_) PQcancel(cancel_, why, sizeof why);
}

bool PostgresConnection::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

PgResult PostgresConnection::Run(const QString& sql, const QVector<QVariant>& binds)
{
    Ready();
    return Send(sql, binds);
}

PgResult PostgresConnection::Send(const QString& sql, const QVector<QVariant>& binds)
{
    if (!conn_) throw EDatabaseError(QStringLiteral("ORA-03114: not connected to ORACLE"));
    // libpq reads texts up to a NUL: the rest of the statement, or of a value, would silently go.
    const auto hasNul = [](const QVariant& value) { return value.typeId() == QMetaType::QString && value.toString().contains(QChar(0)); };
    if (sql.contains(QChar(0)) || std::any_of(binds.begin(), binds.end(), hasNul))
        throw EDatabaseError(QStringLiteral("ORA-00911: invalid character"));
    QVector<QByteArray> texts;
    QVector<const char*> values;
    QVector<int> lengths, formats;
    for (const QVariant& bind : binds) {
        bool binary = false;
        texts << PgBindText(bind, binary);
        const bool null = bind.isNull() || (!binary && texts.last().isEmpty());
        values << (null ? nullptr : texts.last().constData());
        lengths << static_cast<int>(texts.last().size());
        formats << (binary ? 1 : 0);
    }
    // Binary binds are blobs: their type is said, the others' the server infers.
    QVector<Oid> types;
    for (int f : formats) types << (f ? Oid(17) : Oid(0));
    KeepStandardStrings();
    // The extended protocol: one statement a call, whatever the text holds.
    const QByteArray text = sql.toUtf8();
    PgResult result = Hold(PQexecParams(conn_, text.constData(), static_cast<int>(binds.size()), types.constData(), values.constData(),
                                        lengths.constData(), formats.constData(), 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    QString message = PQstatus(conn_) != CONNECTION_OK ? QStringLiteral("ORA-03113: end-of-file on communication channel")
                                                       : OracleMessage(result.get(), QString::fromUtf8(PQerrorMessage(conn_)));
    // A refusal names the action refused: UPDATE on table LOCALIZACAO.
    static const QString refusal = QStringLiteral("ORA-01031: insufficient privileges: ");
    static const QRegularExpression verb(QStringLiteral(R"(^\s*\(?\s*(\w+))"));
    if (message.startsWith(refusal)) message.insert(refusal.size(), verb.match(sql).captured(1).toUpper() + QStringLiteral(" on "));
    if (message.startsWith(QLatin1String("ORA-03113"))) {
        // The server went away: this connection is over, and says so from now on.
        PQfinish(conn_);
        conn_ = nullptr;
        readingCursor_.clear();
        throw EDatabaseError(message);
    }
    if (!readingCursor_.isEmpty()) {
        // The reading transaction fails with the statement, and its cursor with it.
        RunQuietly("ROLLBACK");
        lostCursors_.insert(std::exchange(readingCursor_, {}), message);
    }
    KeepSessionWork(result.get());
    if (PQtransactionStatus(conn_) == PQTRANS_IDLE) RunSessionWork();
    throw EDatabaseError(message);
}

void PostgresConnection::RunScript(const QString& script)
{
    for (const QString& statement : PgStatements(script)) Run(statement);
}

// A statement whose failure is told by what follows it.
void PostgresConnection::RunQuietly(const char* sql) { PQclear(PQexecParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)); }

// A backslash in a string is a backslash only while standard_conforming_strings
// is on; a statement may have turned it off (SET, set_config), or the
// database's administrator: it is turned on again before anything else runs.
void PostgresConnection::KeepStandardStrings()
{
    const auto on = [this] {
        const char* value = PQparameterStatus(conn_, "standard_conforming_strings");
        return value && qstrcmp(value, "on") == 0;
    };
    if (on()) return;
    RunQuietly("SET standard_conforming_strings = on");
    if (!on()) throw EDatabaseError(QStringLiteral("ORA-02248: invalid option for ALTER SESSION (standard_conforming_strings = on)"));
}

QVector<QVariant> PostgresConnection::BindValues(const PgStatement& statement, const QVector<DbBind>& binds) const
{
    QVector<QVariant> values;
    for (const QString& name : statement.bindNames) {
        const auto bind = std::find_if(binds.begin(), binds.end(), [&](const DbBind& b) { return b.name.toUpper() == name; });
        if (bind == binds.end()) throw EDatabaseError(QStringLiteral("ORA-01008: not all variables bound"));
        values << bind->value;
    }
    return values;
}

PgResult PostgresConnection::RunStatement(const PgStatement& statement, const QVector<DbBind>& binds)
{
    return Run(statement.sql, BindValues(statement, binds));
}

std::unique_ptr<DbCursor> PostgresConnection::Select(const QString& sql, const QVector<DbBind>& binds)
{
    const PgTranslation translation = TranslateForPostgres(sql, routines_);
    if (translation.isBlock) throw EDatabaseError(QStringLiteral("ORA-06550: a block returns no rows"));
    const PgStatement& statement = translation.statements.first();
    const QVector<QVariant> values = BindValues(statement, binds);
    Ready();
    QByteArray cursor;
    PgResult block;
    if (conn_ && PQtransactionStatus(conn_) == PQTRANS_IDLE && ReadableByCursor(statement.sql)) {
        cursor = "zepra_c" + QByteArray::number(++cursorsDeclared_);
        block = DeclareCursor(statement, values, cursor);
    } else {
        block = Send(statement.sql, values);
    }
    QVector<DbColumn> columns;
    QVector<int> shown;
    for (int c = 0; c < PQnfields(block.get()); ++c) {
        if (!statement.namesRowId && qstrcmp(PQfname(block.get(), c), kPgRowIdColumn) == 0) continue;
        columns << ResultColumn(block.get(), c, statement.quotedNames);
        shown << c;
    }
    return std::make_unique<PostgresCursor>(std::move(block), std::move(columns), std::move(shown), cursor.isEmpty() ? nullptr : this,
                                            cursor);
}

// The cursor's first block, read in the cursor's own reading transaction.
PgResult PostgresConnection::DeclareCursor(const PgStatement& statement, const QVector<QVariant>& binds, const QByteArray& name)
{
    Send(QStringLiteral("BEGIN"));
    readingCursor_ = name;
    try {
        Send(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(QLatin1String(name)) + statement.sql, binds);
        return FetchBlock(name);
    } catch (const EDatabaseError&) {
        lostCursors_.remove(name);   // nobody will read it
        throw;
    }
}

PgResult PostgresConnection::FetchBlock(const QByteArray& name)
{
    const auto lost = lostCursors_.constFind(name);
    if (lost != lostCursors_.cend()) throw EDatabaseError(*lost);
    try {
        return Send(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(kFetchRows).arg(QLatin1String(name)));
    } catch (const EDatabaseError& failure) {
        lostCursors_.insert(name, failure.Message());
        throw;
    }
}

void PostgresConnection::CloseCursor(const QByteArray& name)
{
    cursors_.remove(name);
    if (lostCursors_.remove(name) || !Connected()) return;
    RunQuietly(QByteArray("CLOSE " + name).constData());
    if (readingCursor_ != name) return;
    readingCursor_.clear();
    RunQuietly("COMMIT");
}

// Before a statement of the connection's own: the connection opened again if
// its server dropped it, the reading transaction ended.
void PostgresConnection::Ready()
{
    Reconnect();
    EndReading();
}

// The reading transaction's cursor is kept by the server from now on; the
// server computes its remaining rows now, and their failure is the cursor's.
void PostgresConnection::EndReading()
{
    if (readingCursor_.isEmpty()) return;
    const QByteArray cursor = std::exchange(readingCursor_, {});
    try {
        Send(QStringLiteral("COMMIT"));
    } catch (const EDatabaseError& failure) {
        if (!Connected()) throw;
        lostCursors_.insert(cursor, failure.Message());
    }
}

std::unique_ptr<DbCursor> PostgresConnection::SelectWithin(const QString& sql, const QVector<DbBind>& binds,
                                                           std::chrono::milliseconds budget)
{
    Ready();
    // A statement stopped inside a transaction would end the caller's transaction with it.
    if (!conn_ || PQtransactionStatus(conn_) != PQTRANS_IDLE) return nullptr;
    std::unique_ptr<DbCursor> cursor;
    try {
        Run(QStringLiteral("SET statement_timeout = %1").arg(std::max<qint64>(1, budget.count())));
        cursor = Select(sql, binds);
    } catch (const EDatabaseError&) {
    }
    try {
        // Outside the reading transaction, whose failure would undo it.
        EndReading();
    } catch (const EDatabaseError&) {
    }
    if (Connected()) RunQuietly("SET statement_timeout = 0");
    return cursor;
}

qint64 PostgresConnection::Execute(const QString& sql, const QVector<DbBind>& binds)
{
    const PgTranslation translation = TranslateForPostgres(sql, routines_);
    if (!translation.isBlock) return QByteArray(PQcmdTuples(RunStatement(translation.statements.first(), binds).get())).toLongLong();
    Ready();
    const bool ownTransaction = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    Run(ownTransaction ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT zepra_block"));
    try {
        for (const PgStatement& statement : translation.statements) RunStatement(statement, binds);
    } catch (...) {
        if (Connected()) {
            if (ownTransaction) {
                RunQuietly("ROLLBACK");
            } else {
                RunQuietly("ROLLBACK TO zepra_block");
                RunQuietly("RELEASE zepra_block");
            }
            RunSessionWork();
        }
        throw;
    }
    Run(ownTransaction ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE zepra_block"));
    return 0;
}

// A refusal may name, in its hint, a routine of the server's that keeps the
// refusal's detail in the session: the refused statement's own writes are
// rolled back with it, so the routine runs once the rollback is done.
void PostgresConnection::KeepSessionWork(const PGresult* failure)
{
    const char* hint = failure ? PQresultErrorField(failure, PG_DIAG_MESSAGE_HINT) : nullptr;
    const char* detail = failure ? PQresultErrorField(failure, PG_DIAG_MESSAGE_DETAIL) : nullptr;
    if (!hint || !detail) return;
    const auto routine = routines_.find(QString::fromUtf8(hint));
    if (routine == routines_.end() || routine->argumentCount != 1) return;
    sessionWork_ = {routine->function, QString::fromUtf8(detail)};
}

void PostgresConnection::RunSessionWork()
{
    if (sessionWork_.first.isEmpty()) return;
    const auto [function, detail] = std::exchange(sessionWork_, {});
    try {
        Run(QStringLiteral("SELECT %1($1)").arg(function), {detail});
    } catch (const EDatabaseError&) {
        // The refusal is what the caller must hear; its explanation is lost with the session state.
    }
}

DbColumn PostgresConnection::ResultColumn(const PGresult* result, int column, const QSet<QString>& quotedNames)
{
    QString name = QString::fromUtf8(PQfname(result, column));
    if (name == QLatin1String(kPgRowIdColumn)) name = QStringLiteral("ROWID");
    if (!quotedNames.contains(name)) name = name.toUpper();
    const Oid table = PQftable(result, column);
    if (table != InvalidOid) {
        const QString declared = DeclaredTypes(table).value(PQftablecol(result, column));
        if (!declared.isEmpty()) return DeclaredColumn(name, declared);
    }
    DbColumn described;
    described.name = name;
    switch (PQftype(result, column)) {
    case 20: case 21: case 23: case 16: described.type = TFieldType::ftInteger; break;
    case 700: case 701: case 1700: described.type = TFieldType::ftFloat; break;
    case 1082: case 1114: case 1184: described.type = TFieldType::ftDateTime; break;
    case 17: described.type = TFieldType::ftBlob; break;
    default: described.type = TFieldType::ftString; break;
    }
    return described;
}

// The server keeps each column's type in the dialect (VARCHAR2(30)) as the column's comment.
// Asked while a cursor's first block is read, in its reading transaction.
const QHash<int, QString>& PostgresConnection::DeclaredTypes(unsigned tableOid)
{
    auto found = declaredTypes_.find(tableOid);
    if (found != declaredTypes_.end()) return *found;
    QHash<int, QString> types;
    const PgResult rows = Send(QStringLiteral("SELECT attnum, col_description(attrelid, attnum) FROM pg_attribute "
                                             "WHERE attrelid = $1 AND attnum > 0 AND NOT attisdropped"),
                              {QVariant(qint64(tableOid))});
    for (int r = 0; r < PQntuples(rows.get()); ++r)
        types.insert(QByteArray(PQgetvalue(rows.get(), r, 0)).toInt(), QString::fromUtf8(PQgetvalue(rows.get(), r, 1)));
    return *declaredTypes_.insert(tableOid, types);
}

std::pair<QString, QString> PostgresConnection::Locate(const QString& table)
{
    const QString schema = table.contains(u'.') ? table.section(u'.', 0, 0).toLower() : QString();
    const QString name = table.section(u'.', -1).toLower();
    const PgResult rows = Run(QStringLiteral("SELECT table_schema FROM information_schema.tables "
                                             "WHERE table_name = $1 AND table_schema = ANY (string_to_array($2, ','))"),
                              {name, schema.isEmpty() ? kSchemas.join(u',') : schema});
    for (const QString& candidate : kSchemas)
        for (int r = 0; r < PQntuples(rows.get()); ++r)
            if (QString::fromUtf8(PQgetvalue(rows.get(), r, 0)) == candidate) return {candidate, name};
    throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist"));
}

QStringList PostgresConnection::PrimaryKey(const QString& table)
{
    const auto [schema, name] = Locate(table);
    const PgResult rows = Run(QStringLiteral(
        "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
        " WHERE i.indrelid = ($1 || '.' || $2)::regclass AND i.indisprimary ORDER BY array_position(i.indkey, a.attnum)"),
                              {schema, name});
    QStringList key;
    for (int r = 0; r < PQntuples(rows.get()); ++r) key << QString::fromUtf8(PQgetvalue(rows.get(), r, 0)).toUpper();
    return key;
}

QVector<DbColumn> PostgresConnection::TableColumns(const QString& table)
{
    const auto [schema, name] = Locate(table);
    // A column without the dialect's type (a view's) is told in PostgreSQL's.
    const PgResult rows = Run(QStringLiteral("SELECT attname, coalesce(col_description(attrelid, attnum), format_type(atttypid, atttypmod)), "
                                             "attnotnull FROM pg_attribute "
                                             "WHERE attrelid = ($1 || '.' || $2)::regclass AND attnum > 0 AND NOT attisdropped "
                                             "AND attname <> $3 ORDER BY attnum"),
                              {schema, name, QLatin1String(kPgRowIdColumn)});
    QVector<DbColumn> columns;
    for (int r = 0; r < PQntuples(rows.get()); ++r) {
        DbColumn column = DeclaredColumn(QString::fromUtf8(PQgetvalue(rows.get(), r, 0)).toUpper(), QString::fromUtf8(PQgetvalue(rows.get(), r, 1)));
        column.nullable = QByteArray(PQgetvalue(rows.get(), r, 2)) != "t";
        columns << column;
    }
    return columns;
}

// What the user's role may read, in the schemas' order, then by name as the embedded server sorts it.
QVector<DbTableName> PostgresConnection::Tables()
{
    const PgResult rows = Run(QStringLiteral(
        "SELECT n.nspname, c.relname, c.relkind IN ('v', 'm') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        " WHERE n.nspname = ANY (string_to_array($1, ',')) AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
        "   AND has_schema_privilege(n.oid, 'USAGE') AND has_table_privilege(c.oid, 'SELECT') "
        " ORDER BY array_position(string_to_array($1, ','), n.nspname::text), upper(c.relname::text) COLLATE \"C\""),
                              {kSchemas.join(u',')});
    QVector<DbTableName> tables;
    for (int r = 0; r < PQntuples(rows.get()); ++r)
        tables.append({QString::fromUtf8(PQgetvalue(rows.get(), r, 0)).toUpper(), QString::fromUtf8(PQgetvalue(rows.get(), r, 1)).toUpper(),
                       QByteArray(PQgetvalue(rows.get(), r, 2)) == "t"});
    return tables;
}

// The server's functions are the dialect's routines (trigger functions are no routines).
void PostgresConnection::LoadRoutines()
{
    const PgResult rows = Run(QStringLiteral(
        "SELECT n.nspname, p.proname, p.pronargs FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
        " WHERE n.nspname = ANY (string_to_array($1, ',')) AND p.prorettype <> 'trigger'::regtype"),
                              {kSchemas.join(u',')});
    for (int r = 0; r < PQntuples(rows.get()); ++r) {
        const QString schema = QString::fromUtf8(PQgetvalue(rows.get(), r, 0));
        const QString function = QString::fromUtf8(PQgetvalue(rows.get(), r, 1));
        routines_.insert(DialectRoutineName(schema, function), {schema + u'.' + function, QByteArray(PQgetvalue(rows.get(), r, 2)).toInt()});
    }
}

void PostgresConnection::CheckAccount(const QString& user, const QString& password)
{
    const PgResult kind = Run(QStringLiteral("SELECT to_regprocedure('zepra.confere_conta(text,text)') IS NOT NULL, "
                                             "to_regclass('zepra.conta_servidor') IS NOT NULL"));
    const bool checkedByRoutine = QByteArray(PQgetvalue(kind.get(), 0, 0)) == "t";
    if (!checkedByRoutine && QByteArray(PQgetvalue(kind.get(), 0, 1)) != "t") return;   // a server without accounts lets everyone in
    // A server made before its account was kept from the workstations is read directly.
    const PgResult login = Run(checkedByRoutine ? QStringLiteral("SELECT 1 WHERE zepra.confere_conta($1, $2)")
                                                : QStringLiteral("SELECT 1 FROM zepra.conta_servidor WHERE upper(usuario) = upper($1) AND senha = $2"),
                               {user, password});
    if (PQntuples(login.get()) == 0) throw EDatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
}
