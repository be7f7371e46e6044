/*
 * Builds the fresh servers the contract tests run against: either an embedded server whose schema
 * files live in a temporary directory, or a uniquely named database in the private PostgreSQL
 * cluster. The cluster's connection text is read from a file in the configured test directory.
 * MakeTestServer installs the ZEPRA server, picks the kind, and returns null with a reason when no
 * cluster exists; the fixtures' SetUp turns that into a skip. Each server hands out login
 * parameters, and Connect chooses the POSTGRESQL or ORACLE driver from the SERVER NAME in them.
 * Further helpers start, stop and steer a test's own clusters through an external script, and turn
 * a thrown exception into its message.
 */
#include "tests/contract/test_servers.h"

#include "platform/db/postgres/pg_connection.h"
#include "platform/db/postgres/pg_driver.h"
#include "server/postgres_server.h"
#include "server/zepra_server.h"

#include <QCoreApplication>
#include <sqlite3.h>
#include <QFile>
#include <QProcess>
#include <atomic>

namespace {

class EmbeddedServer : public TestServer {
public:
    // The demo is created inside dir_, so it lasts exactly as long as this object, and the
    // temporary directory is removed with it.
    EmbeddedServer() { ZepraServer::CreateDemo(dir_.path(), false); }
    NameValueList Login() const override { return ZepraServer::DemoLogin(dir_.path()); }
    // SQLite locks the whole schema file for a writer.
    std::function<void()> HoldLocation(int) override
    {
        // Opens a separate SQLite handle on the ZEPRA_FRO schema file and takes its write lock at
        // once with BEGIN IMMEDIATE. Other writers then wait until the returned call closes the
        // handle. The location code is ignored because the lock covers the whole file.
        sqlite3* db = nullptr;
        sqlite3_open((dir_.path() + QStringLiteral("/ZEPRA_FRO.db")).toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        return [db] { sqlite3_close_v2(db); };
    }

private:
    QTemporaryDir dir_;
};

// A database of its own in the private cluster, dropped at the end.
class PostgresServer : public TestServer {
public:
    explicit PostgresServer(const QString& cluster) : cluster_(cluster)
    {
        // The process id keeps test processes running at once apart, and the counter keeps servers
        // within one process apart; for example, pid 4321 gives zepra_4321_1, then zepra_4321_2.
        static std::atomic<int> count{0};
        database_ = QStringLiteral("zepra_%1_%2").arg(QCoreApplication::applicationPid()).arg(++count);
        // A short-lived connection to the cluster itself creates the database; the demo is then
        // built inside it through Server().
        PostgresConnection(cluster_).Run(QStringLiteral("CREATE DATABASE %1").arg(database_));
        ZepraServer::CreatePostgresDemo(Server(), false);
    }
    ~PostgresServer() override
    {
        // WITH (FORCE) drops the database even while test connections to it remain open. The catch
        // keeps the destructor from throwing.
        try {
            PostgresConnection(cluster_).Run(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database_));
        } catch (const std::exception&) {
            // the cluster stopped under the test: nothing to drop
        }
    }
    // The cluster's connection text, with this server's database added as a dbname setting.
    QString Server() const { return cluster_ + QStringLiteral(" dbname=") + database_; }
    std::function<void()> HoldLocation(int code) override
    {
        // The connection is shared so that the returned call keeps it alive. BEGIN followed by
        // SELECT ... FOR UPDATE locks only the one location's row, and it stays locked while this
        // connection is held.
        auto holder = std::make_shared<PostgresConnection>(Server());
        holder->Run(QStringLiteral("BEGIN"));
        holder->Run(QStringLiteral("SELECT 1 FROM zepra_fro.localizacao WHERE codigo_localizacao = %1 FOR UPDATE").arg(code));
        return [holder]() mutable { holder.reset(); };
    }
    NameValueList Login() const override
    {
        // The demo login is taken with no directory and is then pointed at this database through
        // SERVER NAME.
        NameValueList login = ZepraServer::DemoLogin(QString());
        login.SetValue(QStringLiteral("SERVER NAME"), Server());
        return login;
    }

private:
    QString cluster_;
    QString database_;
};

}  // namespace

namespace {
// A fresh server of the kind and a connection to it, or the test skipped.
void OpenFreshServer(ServerKind kind, std::unique_ptr<TestServer>& server, std::unique_ptr<DbConnection>& connection)
{
    QString why;
    server = MakeTestServer(kind, why);
    // GTEST_SKIP here returns only from this helper, leaving connection null; gtest then skips the
    // test body after SetUp.
    if (!server) GTEST_SKIP() << why.toStdString();
    connection = server->Connect();
}
}

void ServerTest::SetUp() { OpenFreshServer(GetParam(), server_, connection_); }

void PostgresServerTest::SetUp() { OpenFreshServer(ServerKind::PostgreSQL, server_, connection_); }

std::unique_ptr<DbConnection> TestServer::Connect(const NameValueList& login) const
{
    // Because the driver comes from the login's SERVER NAME, a login passed in for another server
    // still reaches the matching driver.
    const bool postgres = IsPostgresServer(login.Value(QStringLiteral("SERVER NAME")));
    return FindDriver(postgres ? QStringLiteral("POSTGRESQL") : QStringLiteral("ORACLE"))->Connect(login);
}

QString PrivatePostgres(QString& why)
{
    // A readable connection file wins. Otherwise a reason file, if present, supplies why; an empty
    // result means no cluster.
    const QString dir = QStringLiteral(ZEPRA_TEST_POSTGRES_DIR);
    QFile connection(dir + QStringLiteral("/connection"));
    if (connection.open(QIODevice::ReadOnly)) return QString::fromUtf8(connection.readAll()).trimmed();
    QFile reason(dir + QStringLiteral("/reason"));
    why = reason.open(QIODevice::ReadOnly) ? QString::fromUtf8(reason.readAll()).trimmed()
                                            : QStringLiteral("no private PostgreSQL server (run the tests through ctest)");
    return {};
}

std::unique_ptr<TestServer> MakeTestServer(ServerKind kind, QString& why)
{
    // Install runs on every call, before either kind of server is built.
    ZepraServer::Install();
    if (kind == ServerKind::Embedded) return std::make_unique<EmbeddedServer>();
    const QString cluster = PrivatePostgres(why);
    if (cluster.isEmpty()) return nullptr;
    return std::make_unique<PostgresServer>(cluster);
}

QString StartOwnPostgres(const QString& cluster, const QStringList& settings)
{
    // Each step returns empty on failure: the script must exit cleanly and a connection file must
    // exist before the zepra database and its demo are created.
    if (!ControlOwnPostgres(QStringLiteral("start"), cluster, settings)) return {};
    const QString server = OwnPostgresConnection(cluster);
    if (server.isEmpty()) return {};
    PostgresConnection(server).Run(QStringLiteral("CREATE DATABASE zepra"));
    const QString demo = server + QStringLiteral(" dbname=zepra");
    ZepraServer::CreateDemo(demo, false);
    return demo;
}

bool StopOwnPostgres(const QString& cluster) { return ControlOwnPostgres(QStringLiteral("stop"), cluster); }

bool ControlOwnPostgres(const QString& action, const QString& cluster, const QStringList& more)
{
    const QStringList arguments = QStringList{action, cluster} + more;
    // QProcess::execute returns the exit code, or a negative value when the script cannot start or
    // crashes, so only zero counts as success.
    return QProcess::execute(QStringLiteral(ZEPRA_TEST_POSTGRES_SCRIPT), arguments) == 0;
}

QString OwnPostgresConnection(const QString& cluster)
{
    QFile connection(cluster + QStringLiteral("/connection"));
    return connection.open(QIODevice::ReadOnly) ? QString::fromUtf8(connection.readAll()).trimmed() : QString();
}

QString FailureOf(const std::function<void()>& action)
{
    // Only std::exception and its subclasses are caught; what() is read as UTF-8.
    try {
        action();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}
