// A PostgreSQL server restarted, stopped for a while or replaced by its
// standby under open workstations: the next action opens a new connection
// and goes on; work cut in the middle is reported, never run again.
#include "platform/db/postgres/pg_connection.h"
#include "server/demo_data.h"
#include "server/zepra_server.h"
#include "tests/contract/module_over_postgres.h"
#include "tests/contract/test_servers.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The user's message for a lost connection; pkg_erro must map ORA-03113 to it, and the editor's
// error window must show it.
const QString kLostConnection = QStringLiteral(
    "A conexão com o servidor foi perdida. O que foi digitado continua na tela: tente de novo; "
    "o sistema volta a se conectar assim que o servidor responder.");

// Returns the description for `code`, or an empty string when no row has that code.
QString Description(DbConnection& connection, int code)
{
    auto row = connection.Select("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :1", {{"1", code}});
    // Only the first row is read; CODIGO_LOCALIZACAO picks one location.
    return row->Next() ? row->Value(0).toString() : QString();
}

// A cluster of the test's own with the demo server, stopped at the end.
class OwnCluster : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        // The test is skipped when no private PostgreSQL can be used; cluster_ then stays empty,
        // so TearDown stops nothing.
        if (PrivatePostgres(why).isEmpty()) GTEST_SKIP() << why.toStdString();
        ZepraServer::Install();
        // cluster_ is set before the start, so TearDown still stops the cluster when the start
        // fails.
        cluster_ = dir_.filePath("primario");
        server_ = StartOwnPostgres(cluster_);
        ASSERT_FALSE(server_.isEmpty()) << "the test's own PostgreSQL did not start";
    }
    void TearDown() override
    {
        if (!cluster_.isEmpty()) StopOwnPostgres(cluster_);
    }
    std::unique_ptr<DbConnection> Connect(const QString& server) const
    {
        // Opens through the "ORACLE" driver, so statements and errors here use the Oracle dialect
        // over PostgreSQL.
        return FindDriver("ORACLE")->Connect(ZepraServer::DemoLogin(server));
    }

    QTemporaryDir dir_;
    QString cluster_;
    QString server_;
};

TEST_F(OwnCluster, TheNextStatementAfterARestartOpensANewConnection)
{
    auto connection = Connect(server_);
    EXPECT_EQ(Description(*connection, 1), "Almoxarifado Central");
    ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
    ASSERT_TRUE(ControlOwnPostgres("resume", cluster_));
    // FailureOf returns an empty string when nothing was thrown; the same connection object must
    // answer the second select after the restart.
    EXPECT_EQ(FailureOf([&] { EXPECT_EQ(Description(*connection, 2), "Recapagem"); }), "");
    EXPECT_EQ(connection->Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Recapagem Sul' WHERE CODIGO_LOCALIZACAO = 2", {}), 1);
}

TEST_F(OwnCluster, ATransactionCutByTheServerIsReportedAndNothingOfItRunsAgain)
{
    // A raw PostgresConnection is used so that BEGIN keeps a transaction open across statements.
    PostgresConnection connection(server_, ZepraServer::kDemoUser, ZepraServer::kDemoPassword);
    connection.Run("BEGIN");
    connection.Run("UPDATE zepra_fro.localizacao SET descricao = 'Perdida' WHERE codigo_localizacao = 1");
    ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
    ASSERT_TRUE(ControlOwnPostgres("resume", cluster_));
    // The cut transaction's COMMIT reports end-of-file, and the select afterwards shows the UPDATE
    // was not applied: the old description is still there.
    EXPECT_EQ(FailureOf([&] { connection.Run("COMMIT"); }), "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(Description(connection, 1), "Almoxarifado Central");
}

TEST_F(OwnCluster, AServerThatStaysAwayIsALostConnectionOnEachTryAndNothingHangs)
{
    auto connection = Connect(server_);
    // A second connection, opened while the server is still up, checks that pkg_erro maps
    // ORA-03113 to the user's message.
    auto translator = Connect(server_);
    auto cursor = translator->Select("select zepra.pkg_erro.mensagem_erro(:1) m from dual",
                                     {{"1", "ORA-03113: end-of-file on communication channel"}});
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).toString(), kLostConnection);

    ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
    QElapsedTimer took;
    took.start();
    // Each of three tries against the halted server must fail with ORA-03114, and all three
    // together must take less than 5 s.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString failure = FailureOf([&] { Description(*connection, 1); });
        EXPECT_TRUE(failure.startsWith("ORA-03114: not connected to ORACLE")) << failure.toStdString();
    }
    EXPECT_LT(took.elapsed(), 5000);
    ASSERT_TRUE(ControlOwnPostgres("resume", cluster_));
    // After resume, the same connection object must read again without being replaced.
    EXPECT_EQ(Description(*connection, 1), "Almoxarifado Central");
}

TEST_F(OwnCluster, TheConsoleGoesOnAfterARestartBetweenStatements)
{
    ConsoleOverPostgres console(server_);
    EXPECT_TRUE(console.Run("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 1").contains("Almoxarifado Central"));
    ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
    ASSERT_TRUE(ControlOwnPostgres("resume", cluster_));
    const QString printed = console.Run("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 2");
    EXPECT_TRUE(printed.contains("Recapagem")) << printed.toStdString();
}

TEST_F(OwnCluster, TheEditorKeepsWhatWasTypedAndOkSavesItOnceTheServerIsBack)
{
    ModuleOverPostgres workstation(server_);
    // Everything runs inside the editor: the server halts after typing, OK fails twice with the
    // message, the editor and its text stay, and OK succeeds after resume.
    workstation.Edit(2, [&](TF_Detalhe_Localizacao_Novo* editor) {
        ModuleOverPostgres::TypeDescription(editor, "Recapagem Leste");
        ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
        EXPECT_EQ(ModuleOverPostgres::PressOk(editor), kLostConnection);
        EXPECT_EQ(ModuleOverPostgres::PressOk(editor), kLostConnection) << "each try says so";
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->DBEdit2->text(), "Recapagem Leste");
        ASSERT_TRUE(ControlOwnPostgres("resume", cluster_));
        EXPECT_EQ(ModuleOverPostgres::PressOk(editor), "");
    });
    // A fresh connection confirms that the save really reached the server.
    EXPECT_EQ(Description(*Connect(server_), 2), "Recapagem Leste");
}

// A primary and its synchronous standby; the workstations name both hosts
// and follow whichever takes writes.
TEST_F(OwnCluster, AfterFailoverTheNextActionWorksOnThePromotedStandbyWithNoCommittedRowLost)
{
    const QString standby = dir_.filePath("reserva");
    // The standby is started from the primary's cluster, in its own directory.
    ASSERT_TRUE(ControlOwnPostgres("standby", standby, {cluster_})) << "the standby did not start";
    // Takes the value after "host=" up to the next space from a cluster's connection string.
    const auto host = [](const QString& cluster) { return OwnPostgresConnection(cluster).section("host=", 1).section(' ', 0, 0); };
    // With libpq's target_session_attrs=read-write, a connection tries the listed hosts and keeps
    // the one that accepts writes.
    const QString both = QStringLiteral("host=%1,%2 port=5432,5432 user=zepra dbname=zepra target_session_attrs=read-write")
                             .arg(host(cluster_), host(standby));

    {
        ModuleOverPostgres workstation(both);
        ConsoleOverPostgres console(both);
        EXPECT_TRUE(console.Run("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (900, 'Antes da troca')")
                        .contains("1 linha(s) afetada(s)"));
        workstation.Edit(2, [&](TF_Detalhe_Localizacao_Novo* editor) {
            ModuleOverPostgres::TypeDescription(editor, "Gravada no primário");
            EXPECT_EQ(ModuleOverPostgres::PressOk(editor), "");
        });

        // The timer starts after the halt but before the promote, so every time measured counts
        // from the start of the promotion.
        ASSERT_TRUE(ControlOwnPostgres("halt", cluster_));
        QElapsedTimer sincePromotion;
        sincePromotion.start();
        ASSERT_TRUE(ControlOwnPostgres("promote", standby));
        const qint64 promoted = sincePromotion.elapsed();
        qint64 registerSaved = -1, consoleAnswered = -1;
        // Row 3 is saved through the same workstation after promotion, so it must land on the
        // promoted standby.
        workstation.Edit(3, [&](TF_Detalhe_Localizacao_Novo* editor) {
            ModuleOverPostgres::TypeDescription(editor, "Gravada na reserva");
            EXPECT_EQ(ModuleOverPostgres::PressOk(editor), "");
            registerSaved = sincePromotion.elapsed();
        });
        const QString rows = console.Run("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO "
                                         "WHERE CODIGO_LOCALIZACAO IN (2, 3, 900) ORDER BY 1");
        consoleAnswered = sincePromotion.elapsed();
        // Rows 2 and 900 were committed on the primary before the halt; seeing them here shows the
        // standby lost no committed row.
        EXPECT_EQ(rows, "CODIGO_LOCALIZACAO\tDESCRICAO\n2\tGravada no primário\n3\tGravada na reserva\n900\tAntes da troca\n");
        EXPECT_LT(registerSaved, 15000);
        EXPECT_LT(consoleAnswered, 15000);
        RecordProperty("promotion_ms", static_cast<int>(promoted));
        RecordProperty("register_saved_ms", static_cast<int>(registerSaved));
        RecordProperty("console_answered_ms", static_cast<int>(consoleAnswered));
        std::printf("promotion took %lld ms; from its start the register saved after %lld ms, the console answered after %lld ms\n",
                    promoted, registerSaved, consoleAnswered);
    }
    // The workstation and console scope has closed by now; the standby is stopped here, and
    // TearDown stops the primary.
    StopOwnPostgres(standby);
}

}  // namespace
