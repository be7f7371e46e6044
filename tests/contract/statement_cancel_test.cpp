// A statement running on a PostgreSQL server stops when asked (Ctrl+C in
// the console), fails with ORA-01013, and the connection goes on; one given a
// budget stops when it runs past it.
#include "tests/contract/test_servers.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(StatementCancel, AnInterruptStopsTheServersStatementAndTheConnectionGoesOn)
{
    QString why;
    const std::unique_ptr<TestServer> server = MakeTestServer(ServerKind::PostgreSQL, why);
    if (!server) GTEST_SKIP() << why.toStdString();
    const std::unique_ptr<DbConnection> connection = server->Connect();
    // The helper thread waits half a second so that the sleep is already running on the server
    // before Interrupt is called from outside the blocked thread. It is joined before the checks,
    // so it never outlives the connection it uses.
    std::thread interrupter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        connection->Interrupt();
    });
    const QString failure = FailureOf([&] { connection->Select(QStringLiteral("select pg_sleep(60) from dual"), {})->Next(); });
    interrupter.join();
    EXPECT_EQ(failure, "ORA-01013: user requested cancel of current operation");
    // A plain query on the same connection right after the cancel shows the connection still
    // works. The test expects the demo data to hold 20 locations.
    auto cursor = connection->Select(QStringLiteral("select count(*) from zepra_fro.localizacao"), {});
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).toLongLong(), 20);
}

TEST(StatementCancel, AStatementWithinABudgetGivesItsRowsOrStopsInTime)
{
    QString why;
    const std::unique_ptr<TestServer> server = MakeTestServer(ServerKind::PostgreSQL, why);
    if (!server) GTEST_SKIP() << why.toStdString();
    const std::unique_ptr<DbConnection> connection = server->Connect();
    const auto count = connection->SelectWithin(QStringLiteral("select count(*) from zepra_fro.localizacao"), {}, std::chrono::seconds(5));
    ASSERT_TRUE(count && count->Next());
    EXPECT_EQ(count->Value(0).toLongLong(), 20);
    // A 50 ms budget against a 60-second sleep gives a null cursor instead of waiting.
    EXPECT_EQ(connection->SelectWithin(QStringLiteral("select pg_sleep(60) from dual"), {}, std::chrono::milliseconds(50)), nullptr);
    // The follow-up sleeps 0.2 s, four times the earlier budget, with no budget of its own. It
    // must still return, and codes above 10 count 10.
    auto after = connection->Select(
        QStringLiteral("select count(*) from zepra_fro.localizacao, (select pg_sleep(0.2) from dual) s where codigo_localizacao > :1"), {{"1", 10}});
    ASSERT_TRUE(after->Next()) << "the budget is the one statement's alone";
    EXPECT_EQ(after->Value(0).toLongLong(), 10);
}

}  // namespace
