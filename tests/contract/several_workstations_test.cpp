// Several workstations on one server at once: locks, new codes, changes that cross.
#include "tests/contract/test_servers.h"

#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "server/zepra_server.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

// Turns a technical error message into the user's message through pkg_erro; it reads the first row
// without checking that it exists.
QString UserMessage(DbConnection& connection, const QString& technical)
{
    auto cursor = connection.Select("select zepra.pkg_erro.mensagem_erro(:1) m from dual", {{"1", technical}});
    cursor->Next();
    return cursor->Value(0).toString();
}

class SeveralWorkstations : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override
    {
        QString why;
        // Each test runs once for each server kind, and is skipped when that kind cannot be made.
        server_ = MakeTestServer(GetParam(), why);
        if (!server_) GTEST_SKIP() << why.toStdString();
    }
    std::unique_ptr<TestServer> server_;
};

TEST_P(SeveralWorkstations, ALockedRowIsWaitedForAFewSecondsThenInUse)
{
    auto connection = server_->Connect();
    const QString update = "UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Minha' WHERE CODIGO_LOCALIZACAO = 1";
    // HoldLocation keeps location 1 locked from another session until the returned function is
    // called.
    auto release = server_->HoldLocation(1);
    QElapsedTimer waited;
    waited.start();
    const QString failure = FailureOf([&] { connection->Execute(update, {}); });
    const qint64 seconds = waited.elapsed() / 1000;
    EXPECT_TRUE(failure.startsWith("ORA-00054: ")) << failure.toStdString();
    // The update must wait at least 4 s and no more than 8 s before giving up with ORA-00054.
    EXPECT_GE(seconds, 4);
    EXPECT_LE(seconds, 8);
    EXPECT_EQ(UserMessage(*connection, failure), "O registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente.");
    release();
    EXPECT_EQ(connection->Execute(update, {}), 1);
}

TEST_P(SeveralWorkstations, SelectForUpdateOfALockedRowIsRefusedAtOnceWithNowaitAndWaitedForOtherwise)
{
    auto connection = server_->Connect();
    const QString select = "SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1 FOR UPDATE";
    const auto read = [&](const QString& sql) { return FailureOf([&] { connection->Select(sql, {})->Next(); }); };
    auto release = server_->HoldLocation(1);
    QElapsedTimer waited;
    waited.start();
    const QString refused = read(select + " NOWAIT");
    EXPECT_TRUE(refused.startsWith("ORA-00054: ")) << refused.toStdString();
    // With NOWAIT the refusal must come in under 2 s; without it, the wait lasts at least 4 s
    // before the same error.
    EXPECT_LT(waited.elapsed() / 1000, 2);
    waited.restart();
    const QString timedOut = read(select);
    EXPECT_TRUE(timedOut.startsWith("ORA-00054: ")) << timedOut.toStdString();
    EXPECT_GE(waited.elapsed() / 1000, 4);
    release();
    auto cursor = connection->Select(select, {});   // waits while the holder's session ends
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).toString(), "Almoxarifado Central");
}

TEST_P(SeveralWorkstations, TwoWorkstationsCreatingLocationsNeverShareACode)
{
    constexpr int kEach = 500;
    // Each thread writes only to its own index, so the threads share no vector and need no lock.
    std::vector<qint64> codes[2];
    int failures[2] = {0, 0};
    std::string firstFailure[2];
    auto workstation = [&](int index) {
        auto connection = server_->Connect();
        for (int i = 0; i < kEach; ++i) {
            try {
                // The code is read and its query closed before the insert, as the register does.
                qint64 code = 0;
                {
                    auto cursor = connection->Select("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL", {});
                    cursor->Next();
                    code = cursor->Value(0).toLongLong();
                }
                connection->Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:1, :2)",
                                    {{"1", code}, {"2", QStringLiteral("Estação %1 nº %2").arg(index).arg(i)}});
                codes[index].push_back(code);
            } catch (const std::exception& failure) {
                // Only the first failure's text is kept for the report; later ones are just
                // counted.
                if (failures[index]++ == 0) firstFailure[index] = failure.what();
            }
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], 0) << firstFailure[0];
    EXPECT_EQ(failures[1], 0) << firstFailure[1];
    std::set<qint64> distinct(codes[0].begin(), codes[0].end());
    distinct.insert(codes[1].begin(), codes[1].end());
    // If any code were shared, the set would be smaller than the two lists together.
    EXPECT_EQ(distinct.size(), codes[0].size() + codes[1].size());   // no duplicates
    auto check = server_->Connect();
    // Only codes above 20 are counted, so these must be exactly the 1,000 rows inserted here.
    auto count = check->Select("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 20", {});
    count->Next();
    EXPECT_EQ(count->Value(0).toLongLong(), 2 * kEach);   // none lost
}

// Codes loaded above the sequence (an import): the next new code is past the
// highest at once, not the first gap above the sequence.
TEST_P(SeveralWorkstations, ANewCodeAfterAnImportIsPastTheHighestCode)
{
    auto connection = server_->Connect();
    for (const qint64 code : {21, 22, 23, 1000000})
        connection->Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:1, 'Importada')", {{"1", code}});
    // After 1000000 was inserted, the next codes must be 1000001 and then 1000002: each call moves
    // past the highest existing code.
    for (const qint64 expected : {1000001, 1000002}) {
        auto cursor = connection->Select("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL", {});
        ASSERT_TRUE(cursor->Next());
        EXPECT_EQ(cursor->Value(0).toLongLong(), expected);
    }
}

// Two registers open on the same location: the second to save is told, keeps
// what it typed, and the first one's change stays.
TEST_P(SeveralWorkstations, SavingOverAnotherWorkstationsChangeIsRefused)
{
    TDatabase database;
    database.SetDatabaseName("contract_base");
    database.Params() = server_->Login();
    TTable mine;
    mine.SetDatabaseName("contract_base");
    mine.SetTableName("ZEPRA_FRO.LOCALIZACAO");
    mine.Open();
    TField* description = mine.FieldByName("DESCRICAO");
    // mine edits its current row after Open, which the test expects to be code 1, the row the
    // other connection changes.
    mine.Edit();
    description->SetAsString("Recapagem Sul");

    auto other = server_->Connect();
    other->Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Recapagem Norte' WHERE CODIGO_LOCALIZACAO = 1", {});
    QString failure;
    try {
        // Post must detect that the row changed under it and throw, instead of overwriting the
        // other change.
        mine.Post();
    } catch (const EDatabaseError& refusal) {
        failure = refusal.Message();
    }
    EXPECT_EQ(failure, "Record changed by another user.");
    // After the refusal the table stays in edit mode with the typed value, so the user loses
    // nothing.
    EXPECT_EQ(mine.State(), TDataSetState::dsEdit);
    EXPECT_EQ(description->AsString(), "Recapagem Sul");
    auto seen = other->Select("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1", {});
    seen->Next();
    EXPECT_EQ(seen->Value(0).toString(), "Recapagem Norte");
    // Cancel drops the pending edit before the table is destroyed.
    mine.Cancel();
}

// Names each instance after its server kind.
INSTANTIATE_TEST_SUITE_P(BothServers, SeveralWorkstations, ::testing::Values(ServerKind::Embedded, ServerKind::PostgreSQL),
                         [](const auto& info) { return info.param == ServerKind::Embedded ? "Embedded" : "PostgreSQL"; });

}  // namespace
