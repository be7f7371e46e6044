#pragma once
#include "platform/db/driver.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to the embedded server: a directory holding one SQLite file
// per schema, each attached under the schema's name, so that
// ZEPRA_FRO.LOCALIZACAO is a native table. Every statement is read in the
// server's dialect (TranslateOracleSql) and every failure is told in the
// server's words (OracleMessage).
class SqliteConnection : public DbConnection {
public:
    // The schemas of a server, one file each: <schema>.db.
    static const QStringList& Schemas();
    // The application id (PRAGMA application_id) that marks each schema file
    // as the ZEPRA server's: "ZPRA".
    static constexpr int kServerMark = 0x5A505241;

    // Opens the server in the directory and checks the account; never
    // creates a file. Throws EDatabaseError ("ORA-NNNNN: ...").
    SqliteConnection(const QString& directory, const QString& user, const QString& password);
    ~SqliteConnection() override;

    std::unique_ptr<DbCursor> Select(const QString& sql, const QVector<DbBind>& binds) override;
    qint64 Execute(const QString& sql, const QVector<DbBind>& binds) override;
    QStringList PrimaryKey(const QString& table) override;
    QVector<DbColumn> TableColumns(const QString& table) override;
    QVector<DbTableName> Tables() override;
    bool Connected() const override { return db_ != nullptr; }
    void Interrupt() override;
    std::unique_ptr<DbCursor> SelectWithin(const QString& sql, const QVector<DbBind>& binds, std::chrono::milliseconds budget) override;

    sqlite3* Handle() const { return db_; }
    QString Directory() const { return directory_; }

private:
    void AttachSchemas();
    int SchemaMark(const QString& schema);
    void Configure();
    void CheckAccount(const QString& user, const QString& password);
    // Runs SQLite's own SQL (not the dialect), for the connection's set-up.
    void Run(const QByteArray& sql);
    void TakeWriteLock(bool noWait);
    sqlite3_stmt* Prepare(const QString& sqliteSql, const QStringList& bindNames, const QVector<DbBind>& binds);
    void RunToEnd(sqlite3_stmt* statement);
    // PRAGMA schema.table_info rows of a table: name, type, not null, pk position.
    struct TableInfoRow {
        QString name;
        QString type;
        bool notNull = false;
        int keyPosition = 0;
    };
    QVector<TableInfoRow> TableInfo(const QString& table);

    QString directory_;
    sqlite3* db_ = nullptr;
};
