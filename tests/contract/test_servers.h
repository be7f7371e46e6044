#pragma once
// The two kinds of ZEPRA server a workstation can use, each fresh with demo
// data and reached through its own driver: the embedded server in a temporary
// directory, and a database of the private PostgreSQL cluster the tests
// start (tests/support/private_postgres.sh). Without that cluster the
// PostgreSQL cases skip, saying why.
#include "platform/db/driver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

enum class ServerKind { Embedded, PostgreSQL };

class TestServer {
public:
    virtual ~TestServer() = default;
    virtual NameValueList Login() const = 0;
    // Another workstation's connection, with the demo account or another login.
    std::unique_ptr<DbConnection> Connect() const { return Connect(Login()); }
    std::unique_ptr<DbConnection> Connect(const NameValueList& login) const;
    // Another workstation's open transaction that holds the location's row
    // (or the whole server, on the embedded one) until the returned call.
    virtual std::function<void()> HoldLocation(int code) = 0;
};

// A test over a fresh server of each kind, with a connection to it; skipped,
// saying why, when the kind cannot be had.
class ServerTest : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override;

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<DbConnection> connection_;
};

// A test over a fresh PostgreSQL server alone, for what only that server has;
// skipped, saying why, without the private cluster.
class PostgresServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<DbConnection> connection_;
};

// The private cluster's connection, or empty with `why` set.
QString PrivatePostgres(QString& why);

// A fresh server of the kind; null with `why` set when none can be had.
std::unique_ptr<TestServer> MakeTestServer(ServerKind kind, QString& why);

// A PostgreSQL cluster of the test's own in `cluster`, beside the shared one,
// holding a demo server, for tests that take the server away or need server
// settings of their own (NAME=VALUE). Returns the demo server's connection;
// empty when the cluster did not start.
QString StartOwnPostgres(const QString& cluster, const QStringList& settings = {});
// Stops that cluster; false when it could not.
bool StopOwnPostgres(const QString& cluster);
// What else the test does to its own clusters (tests/support/private_postgres.sh):
// "start" (with server settings NAME=VALUE), "halt", "resume", "promote", or
// "standby" of the cluster named in `more`. False when it could not.
bool ControlOwnPostgres(const QString& action, const QString& cluster, const QStringList& more = {});
// The connection of a cluster of the test's own.
QString OwnPostgresConnection(const QString& cluster);

// The message of what `action` threw; empty when it threw nothing.
QString FailureOf(const std::function<void()>& action);
