#pragma once
#include "platform/db/driver.h"
#include "platform/db/postgres/pg_dialect.h"

#include <QHash>
#include <memory>

struct pg_conn;
struct pg_result;
struct pg_cancel;
class PostgresCursor;

// A result of libpq's, freed with it.
using PgResult = std::shared_ptr<pg_result>;

// A connection to a ZEPRA server in a PostgreSQL database: every statement is
// read in the server's dialect (TranslateForPostgres), sent alone through the
// extended protocol with standard_conforming_strings on, and every failure
// told in the server's words (OracleMessage). A writer waits for a locked row a
// few seconds at most (kLockWaitSeconds), then gets ORA-00054.
// A connection the server dropped is opened again by the next statement
// (Reconnect).
//
// A select outside a caller's transaction is read through a cursor of the
// server's, kFetchRows at a time, so that the workstation holds one block
// whatever the size of the result. The cursor is declared WITH HOLD in a
// reading transaction that stays open while it is read; any other statement
// first commits that transaction: the server then keeps the cursor's
// remaining rows itself, and the statement runs on its own as ever, so that
// its failure cannot take the cursor with it. In a caller's transaction
// (BEGIN) a select is read whole.
class PostgresConnection : public DbConnection {
public:
    static constexpr int kLockWaitSeconds = 5;
    static constexpr int kFetchRows = 1000;

    // `server` is a libpq connection: postgresql://user@host:port/db or
    // keywords (host=... dbname=...). The ZEPRA account is checked as on
    // the embedded server.
    PostgresConnection(const QString& server, const QString& user, const QString& password);
    // A connection for setting the server up: no account, no routines.
    explicit PostgresConnection(const QString& server);
    ~PostgresConnection() override;

    std::unique_ptr<DbCursor> Select(const QString& sql, const QVector<DbBind>& binds) override;
    qint64 Execute(const QString& sql, const QVector<DbBind>& binds) override;
    QStringList PrimaryKey(const QString& table) override;
    QVector<DbColumn> TableColumns(const QString& table) override;
    QVector<DbTableName> Tables() override;
    bool Connected() const override;
    // Sends the server's cancel request (libpq's PQcancel, safe in a signal handler).
    void Interrupt() override;
    // The server stops the statement past the budget (statement_timeout).
    std::unique_ptr<DbCursor> SelectWithin(const QString& sql, const QVector<DbBind>& binds, std::chrono::milliseconds budget) override;

    // Runs PostgreSQL's own SQL with $1.. binds (the server's set-up, the
    // catalog); throws EDatabaseError in the server's words.
    PgResult Run(const QString& sql, const QVector<QVariant>& binds = {});
    // Runs each statement of a script of PostgreSQL's own SQL (the server's
    // set-up), one a call.
    void RunScript(const QString& script);

    // What the server says a result column is: its declared type (kept as the
    // column's comment) for a table column, else the value type.
    DbColumn ResultColumn(const pg_result* result, int column, const QSet<QString>& quotedNames);

    // The cursors of this connection's selects: the next block of one, and
    // its end (its rows read, or the reader gone).
    void Adopt(const QByteArray& name, PostgresCursor* cursor) { cursors_.insert(name, cursor); }
    PgResult FetchBlock(const QByteArray& name);
    void CloseCursor(const QByteArray& name);

private:
    void Open();
    void Reconnect();
    PgResult RunStatement(const PgStatement& statement, const QVector<DbBind>& binds);
    // Run without first ending the reading transaction (the cursors' own statements).
    PgResult Send(const QString& sql, const QVector<QVariant>& binds = {});
    void Ready();
    void EndReading();
    PgResult DeclareCursor(const PgStatement& statement, const QVector<QVariant>& binds, const QByteArray& name);
    QVector<QVariant> BindValues(const PgStatement& statement, const QVector<DbBind>& binds) const;
    void KeepStandardStrings();
    void RunQuietly(const char* sql);
    void LoadRoutines();
    void KeepSessionWork(const pg_result* failure);
    void RunSessionWork();
    void CheckAccount(const QString& user, const QString& password);
    // Schema and table of a dialect table name: ZEPRA_FRO.LOCALIZACAO, or a
    // bare name looked up in the schemas' order.
    std::pair<QString, QString> Locate(const QString& table);
    const QHash<int, QString>& DeclaredTypes(unsigned tableOid);

    QString server_;
    QString password_;   // asked of the user when the server wanted one, kept for reopening
    pg_conn* conn_ = nullptr;
    pg_cancel* cancel_ = nullptr;   // made once connected, so that Interrupt allocates nothing
    PgRoutines routines_;
    QHash<unsigned, QHash<int, QString>> declaredTypes_;
    std::pair<QString, QString> sessionWork_;   // routine and argument to run once a refusal is rolled back
    QHash<QByteArray, PostgresCursor*> cursors_; // by name; told when the connection goes first
    int cursorsDeclared_ = 0;                    // names each new cursor
    QByteArray readingCursor_;                   // the cursor whose reading transaction is open
    QHash<QByteArray, QString> lostCursors_;     // cursors the server dropped, and why
};
