/*
 * Sets up and inspects the embedded test server through SQLite calls on a connection of its own,
 * beside the engine the tests drive. The constructor builds the demo database in the temporary
 * directory, opens that connection and empties the location register. Exec, Scalar and
 * AddLocations then run raw SQL on it, throwing std::runtime_error on failure. DbTest points a
 * TDatabase at the same directory through the demo login.
 */
#include "tests/db/testserver.h"

#include "platform/db/sqlite/sqlite_connection.h"
#include "server/schema_connection.h"
#include "server/zepra_server.h"

#include <sqlite3.h>

namespace {
// SQLITE_DONE and SQLITE_ROW also count as success, so one helper serves prepare, exec and step
// results. Anything else throws with what, the SQL, followed by the connection's last error
// message.
void Check(sqlite3* db, int rc, const QString& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error((what + QLatin1String(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}
}

TestServer::TestServer()
{
    // The demo must be created before the connection opens, since Files::MustExist expects the
    // schema files to be there.
    ZepraServer::CreateDemo(dir_.path(), false);
    own_ = std::make_unique<SchemaConnection>(dir_.path(), SqliteConnection::Schemas(), SchemaConnection::Files::MustExist);
    Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL"));   // the accounting would refuse the wipe
    Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO"));
}

TestServer::~TestServer() = default;

NameValueList TestServer::Params() const
{
    return ZepraServer::DemoLogin(dir_.path());
}

void TestServer::Exec(const QString& sql)
{
    // sqlite3_exec runs every statement in the string, so one call can take a DELETE and an INSERT
    // separated by a semicolon.
    Check(own_->Handle(), sqlite3_exec(own_->Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql);
}

// Returns only the first column of the first row, as qint64, double or QString; other storage
// types are read as text. No row, or a NULL, gives an invalid QVariant, which tests take to mean
// the row is missing.
QVariant TestServer::Scalar(const QString& sql)
{
    sqlite3* db = own_->Handle();
    sqlite3_stmt* statement = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), sql);
    QVariant value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: value = static_cast<qint64>(sqlite3_column_int64(statement, 0)); break;
        case SQLITE_FLOAT: value = sqlite3_column_double(statement, 0); break;
        case SQLITE_NULL: break;
        default: value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    // Finalize runs only after the value is copied, since the column text pointer stays valid only
    // until then.
    sqlite3_finalize(statement);
    return value;
}

void TestServer::AddLocations(int count)
{
    // The recursive CTE counts i up from 1 to count. For count 3 it inserts codes 10, 20, 30,
    // descriptions "Local 1" to "Local 3", and flags 0, 1, 0.
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO, PERMITE_MONTAGEM_PNEU, "
                        "SOLICITA_MOTIVO_RETIRADA, EMITE_RELATORIO_GERENCIAL) "
                        "SELECT i * 10, 'Local ' || i, 0, 1, 0 FROM n")
             .arg(count));
}

// server is declared before database, so the server exists when its Params are read here, and the
// database is destroyed before it.
DbTest::DbTest() : database(std::make_unique<TDatabase>())
{
    database->SetDatabaseName(QStringLiteral("data_base"));
    database->Params() = server.Params();
}

DbTest::~DbTest() = default;
