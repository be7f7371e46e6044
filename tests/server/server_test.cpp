/*
 * Tests the demo server end to end: how it is created in a directory and refuses to overwrite one,
 * and how its schema objects behave when reached through the ORACLE driver. Each ServerObjects
 * test gets a fresh DemoServer, so one test's changes never reach another. TearDown clears
 * Clock::SetFixed because some tests pin the server clock. Failures are checked by their exact
 * message text, caught by FailureOf. A refused creation is checked with a content hash of the
 * directory, which must not change.
 */
#include "platform/base/datetime.h"
#include "platform/base/exception.h"
#include "tests/server/demo_server.h"
#include "tests/server/directory_fingerprint.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <set>
#include <thread>

namespace {

TEST(ServerCreation, CreatesRefusesAndReplaces)
{
    QTemporaryDir parent;
    // The path is two levels below an empty temporary directory, so neither level exists yet;
    // IsServer must answer false for a missing directory, and CreateDemo must make both levels.
    const QString dir = QDir(parent.path()).filePath("novo/servidor");
    EXPECT_FALSE(ZepraServer::IsServer(dir));
    ZepraServer::CreateDemo(dir, false);
    EXPECT_TRUE(ZepraServer::IsServer(dir));
    // Exactly three database files, sorted by name, with no hidden or leftover entries beside
    // them.
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"ZEPRA.db", "ZEPRA_FIS.db", "ZEPRA_FRO.db"}));

    {   // a user's change, which a refused init must keep and a forced one drops
        // This connection is a local of the block, so it is destroyed at the closing brace, before
        // the fingerprint below is taken.
        auto connection = FindDriver("ORACLE")->Connect(ZepraServer::DemoLogin(dir));
        connection->Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL", {});   // the accounting would refuse the wipe
        connection->Execute("DELETE ZEPRA_FRO.LOCALIZACAO", {});
    }
    // The fingerprint is taken after the user's change, so a refused creation that wrote anything,
    // or restored the deleted rows, would change the hash.
    const QByteArray before = DirectoryFingerprint(dir);
    const QString refusal = FailureOf([&] { ZepraServer::CreateDemo(dir, false); });
    EXPECT_TRUE(refusal.contains("já contém arquivos de um servidor ZEPRA")) << refusal.toStdString();
    EXPECT_EQ(DirectoryFingerprint(dir), before);

    // With force set, the directory is replaced; the 20 rows below are the demo's seed, so the
    // locations deleted above are back.
    ZepraServer::CreateDemo(dir, true);
    auto connection = FindDriver("ORACLE")->Connect(ZepraServer::DemoLogin(dir));
    auto count = connection->Select("select count(*) n from zepra_fro.localizacao", {});
    ASSERT_TRUE(count->Next());
    EXPECT_EQ(count->Value(0).toInt(), 20);
}

TEST(ServerCreation, AnyForeignSchemaFileIsKept)
{
    // The only entry is a file named like a schema database that holds plain text, so the
    // directory is not a server. Creation must still refuse, name that file, and leave its bytes
    // as they were.
    QTemporaryDir dir;
    QFile stray(dir.filePath("ZEPRA_FRO.db"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("não é um banco de dados");
    stray.close();
    EXPECT_FALSE(ZepraServer::IsServer(dir.path()));
    const QByteArray before = DirectoryFingerprint(dir.path());
    EXPECT_TRUE(FailureOf([&] { ZepraServer::CreateDemo(dir.path(), false); }).contains("ZEPRA_FRO.db"));
    EXPECT_EQ(DirectoryFingerprint(dir.path()), before);
}

// Each test owns a fresh demo server. Failure returns "" when the statement runs, so EXPECT_EQ
// against an expected message also fails on unexpected success.
class ServerObjects : public ::testing::Test {
protected:
    void TearDown() override { Clock::SetFixed({}); }
    QString Failure(const QString& sql, const QVector<DbBind>& binds = {})
    {
        return FailureOf([&] { server.Connection().Execute(sql, binds); });
    }
    DemoServer server;
};

TEST_F(ServerObjects, LocationRulesAreTheServers)
{
    const QString insert = "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (%1, %2)";
    // The same message serves NULL and the empty string '' below, because the server stores an
    // empty text as NULL.
    const QString noCode = R"(ORA-01400: cannot insert NULL into ("ZEPRA_FRO"."LOCALIZACAO"."CODIGO_LOCALIZACAO"))";
    const QString noDescription = R"(ORA-01400: cannot insert NULL into ("ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO"))";
    const struct {
        QString sql;
        QString message;
    } cases[] = {
        {insert.arg("NULL", "'Nova'"), noCode},
        {insert.arg("1", "'Nova'"), "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated"},
        {insert.arg("'um'", "'Nova'"), "ORA-01722: invalid number"},
        {insert.arg("100", "NULL"), noDescription},
        {insert.arg("100", "''"), noDescription},
        {insert.arg("100", "'" + QString(31, 'x') + "'"),
         R"(ORA-12899: value too large for column "ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO" (actual: 31, maximum: 30))"},
        {"UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = NULL WHERE CODIGO_LOCALIZACAO = 1",
         R"(ORA-01407: cannot update ("ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO") to NULL)"},
        {"UPDATE ZEPRA_FRO.LOCALIZACAO SET CODIGO_LOCALIZACAO = 2 WHERE CODIGO_LOCALIZACAO = 1",
         "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated"},
        {"DELETE FROM DUAL", "ORA-01031: insufficient privileges"},
    };
    // Streaming the SQL into the failure output shows which case broke, since every case runs even
    // after one fails.
    for (const auto& c : cases) EXPECT_EQ(Failure(c.sql), c.message) << c.sql.toStdString();

    // Bound values as the engine sends them; length counts characters, not bytes.
    EXPECT_EQ(Failure(insert.arg(":1", ":2"), {{"1", 100}, {"2", ""}}), noDescription);
    // The text has 30 characters but more than 30 UTF-8 bytes because of its accented letters. Its
    // insert succeeding shows the 30 limit counts characters.
    const QString accented = QStringLiteral("Localização de Pneus Ção Ãéíóú");
    ASSERT_EQ(accented.size(), 30);
    // Execute returns the number of rows changed, here the single inserted row.
    EXPECT_EQ(server.Connection().Execute(insert.arg(":1", ":2"), {{"1", 100}, {"2", accented}}), 1);
    EXPECT_EQ(server.Value("select descricao from zepra_fro.localizacao where codigo_localizacao = 100").toString(), accented);
    // DUAL keeps its one row, because the DELETE FROM DUAL case above was refused.
    EXPECT_EQ(server.RowCount("select * from dual"), 1);
}

// Returns -1 when the query yields no row, so a missing value shows as a wrong number in
// EXPECT_EQ.
qint64 NextCode(DbConnection& connection)
{
    auto cursor = connection.Select("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL", {});
    return cursor->Next() ? cursor->Value(0).toLongLong() : -1;
}

TEST_F(ServerObjects, LocationCodesAreNeverGivenTwice)
{
    const qint64 first = NextCode(server.Connection());
    // Each call takes a new code even though nothing is inserted, so the second call below gives
    // 22, not 21 again.
    EXPECT_EQ(first, 21);
    EXPECT_EQ(NextCode(server.Connection()), 22);

    // A code typed by hand moves the sequence past it; a deleted one is not given again.
    server.Connection().Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (500, 'Manual')", {});
    // A hand-typed 500 lifts the counter above it: the next code is 501.
    EXPECT_EQ(NextCode(server.Connection()), 501);
    server.Connection().Execute("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 500", {});
    // 501 was already handed out by the call above, so 502 follows; deleting 500 does not bring
    // the counter back to it.
    EXPECT_EQ(NextCode(server.Connection()), 502);

    // Inside a block that already writes, on the block's own transaction.
    server.Connection().Execute(
        "BEGIN INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (ZEPRA_FRO.ultima_localizacao, 'A');"
        " INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (ZEPRA_FRO.ultima_localizacao, 'B'); END;",
        {});
    // The two calls inside the block took 503 and 504, and both rows were written in the same
    // block.
    EXPECT_EQ(server.RowCount("select * from zepra_fro.localizacao where codigo_localizacao in (503, 504)"), 2);
}

TEST_F(ServerObjects, TwoUsersNeverGetTheSameCode)
{
    constexpr int kCalls = 40;
    std::vector<qint64> codes[2];
    std::string failures[2];
    // An exception escaping a std::thread function calls std::terminate, so each user stores its
    // message and the test checks it after join.
    auto user = [&](int index) {
        try {
            auto connection = server.Connect();
            for (int i = 0; i < kCalls; ++i) codes[index].push_back(NextCode(*connection));
        } catch (const std::exception& failure) {
            failures[index] = failure.what();
        }
    };
    std::thread a(user, 0), b(user, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    std::set<qint64> distinct(codes[0].begin(), codes[0].end());
    distinct.insert(codes[1].begin(), codes[1].end());
    // 80 distinct values for 2 × 40 calls means no code was repeated, within one user or across
    // the two.
    EXPECT_EQ(distinct.size(), 2u * kCalls);
    // The smallest code is above 20, so no code collided with the seeded locations.
    EXPECT_GT(*distinct.begin(), 20);
}

TEST_F(ServerObjects, CurrentCompanyAndClockFollowTheirSettings)
{
    const QString company = "SELECT ZEPRA.PKG_ZEPRA.GET_EMPRESA EMPRESA FROM DUAL";
    EXPECT_EQ(server.Value(company).toInt(), 1);
    // The current company is read from the settings table on each call, so changing the row
    // changes the next result without a new connection.
    server.Connection().Execute("UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = '3' WHERE NOME = 'EMPRESA_CORRENTE'", {});
    EXPECT_EQ(server.Value(company).toInt(), 3);
    EXPECT_EQ(server.Value("SELECT RAZAO_SOCIAL FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA").toString(),
              "Expresso Vale do Aço S.A.");

    const QDateTime now(QDate(2026, 12, 31), QTime(23, 0, 0));
    // SYSDATE follows the fixed clock exactly, with no rounding of seconds.
    Clock::SetFixed(now);
    EXPECT_EQ(server.Value("SELECT SYSDATE FROM DUAL").toDateTime(), now);
    server.Connection().Execute("UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = '-14400' WHERE NOME = 'RELOGIO_DESLOCAMENTO_SEGUNDOS'", {});
    // -14400 seconds is 4 hours back, so 23:00 on 31 December is read as 19:00 the same day.
    EXPECT_EQ(server.Value("SELECT SYSDATE FROM DUAL").toDateTime(), now.addSecs(-4 * 3600));
}

TEST_F(ServerObjects, CompanyLogosAreBitmaps)
{
    const QByteArray withHeader = server.Value("SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toByteArray();
    ASSERT_GE(withHeader.size(), 8);
    // Company 1's logo has an 8-byte header: two little-endian 16-bit fields, 1 and 0x0100, then a
    // 32-bit length equal to the bytes after the header.
    EXPECT_EQ(qFromLittleEndian<quint16>(withHeader.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(withHeader.constData() + 2), 0x0100);
    EXPECT_EQ(qFromLittleEndian<quint32>(withHeader.constData() + 4), quint32(withHeader.size() - 8));
    // Only the bytes after the 8-byte header must decode as a BMP image.
    EXPECT_FALSE(QImage::fromData(withHeader.mid(8), "BMP").isNull());

    const QByteArray plain = server.Value("SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3").toByteArray();
    // Company 3's logo has no header: it starts directly with the BMP signature.
    EXPECT_TRUE(plain.startsWith("BM"));
    EXPECT_FALSE(QImage::fromData(plain, "BMP").isNull());
    // Company 2 has no logo, so the column is NULL rather than an empty array.
    EXPECT_TRUE(server.Value("SELECT LOGOTIPO FROM ZEPRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").isNull());
}

TEST_F(ServerObjects, ErrorMessagesForTheUser)
{
    const struct {
        QString technical;
        QString shown;
    } cases[] = {
        {"ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated",
         "Registro já cadastrado: já existe um registro com este código."},
        {R"(ORA-01400: cannot insert NULL into ("ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO"))",
         "O campo DESCRICAO é obrigatório e não foi preenchido."},
        {R"(ORA-12899: value too large for column "ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO" (actual: 31, maximum: 30))",
         "O valor informado para o campo DESCRICAO é grande demais: tem 31 caracteres e o máximo permitido é 30."},
        {"ORA-03113: end-of-file on communication channel",
         "A conexão com o servidor foi perdida. O que foi digitado continua na tela: tente de novo; "
         "o sistema volta a se conectar assim que o servidor responder."},
        {"ORA-03114: not connected to ORACLE", "A conexão com o servidor foi perdida. O que foi digitado continua na tela: tente de novo; "
         "o sistema volta a se conectar assim que o servidor responder."},
        {"ORA-02292: integrity constraint (ZEPRA_FRO.FK_X) violated - child record found",
         "Este registro não pode ser excluído porque existem outros registros que dependem dele."},
        {"Field 'Localização' must have a value", "O campo Localização deve ser preenchido."},
        {"Algo que o servidor não conhece", "Algo que o servidor não conhece"},
    };
    const QString sql = "select zepra.pkg_erro.mensagem_erro(:1) mensagem from dual";
    // Both lost-connection codes, 03113 and 03114, give the same text. A message the translator
    // does not know is returned unchanged.
    for (const auto& c : cases) EXPECT_EQ(server.Value(sql, {{"1", c.technical}}).toString(), c.shown);
    // A NULL message translates to NULL, not to an empty text.
    EXPECT_TRUE(server.Value(sql, {{"1", QVariant()}}).isNull());
}

TEST_F(ServerObjects, InconsistenciesAreRecordedOnceAndCleared)
{
    const QString record = "BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    server.Connection().Execute(record, {});
    server.Connection().Execute(record, {});
    // Two runs leave 4 rows, the same as one run would, so recording again does not duplicate
    // entries.
    EXPECT_EQ(server.RowCount("select * from zepra_fis.inconsistencia_contabilizacao"), 4);

    server.Connection().Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                                "DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;", {});
    server.Connection().Execute(record, {});
    // After zera_inconsistencia and the DELETE, recording finds nothing to write, so the clear
    // also emptied what grava_inconsistencia records from.
    EXPECT_EQ(server.RowCount("select * from zepra_fis.inconsistencia_contabilizacao"), 0);
}

// The refusal's explanation lives in the session of the connection that was
// refused, as a package's state does, and survives the refused statement.
TEST_F(ServerObjects, DeletingALocationTheOnlineAccountingUsesIsRefusedAndExplained)
{
    // The refusal is an application error, ORA-20100, whose text names the location's code and
    // description.
    const QString message = Failure("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11");
    EXPECT_TRUE(message.startsWith("ORA-20100: CTB_ONLINE: a localização 11 - Vulcanização")) << message.toStdString();
    EXPECT_EQ(server.RowCount("select * from zepra_fro.localizacao where codigo_localizacao = 10"), 1);

    const QString record = "BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    const QString clear = "BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  "
                          "DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";
    const QString explained = "select * from zepra_fis.inconsistencia_contabilizacao "
                              "where descricao_erro like '%localização 11 - Vulcanização;%'";
    {
        auto other = server.Connect();
        other->Execute(record, {});
        // RowCount runs on the server's own connection, yet records nothing of this refusal when
        // the other connection calls grava. What is recorded belongs to the session that was
        // refused.
        EXPECT_EQ(server.RowCount(explained), 0) << "another user's session explains nothing";
        other->Execute(clear, {});
    }
    Failure("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11");   // refused twice, explained once
    server.Connection().Execute(record, {});
    // Recording on the refused session writes its explanation: 3 rows match, though the location
    // was refused twice.
    EXPECT_EQ(server.RowCount(explained), 3);

    server.Connection().Execute(clear, {});
    server.Connection().Execute(record, {});
    // After clearing, recording writes nothing more, so the clear also dropped the session's
    // pending explanation.
    EXPECT_EQ(server.RowCount("select * from zepra_fis.inconsistencia_contabilizacao"), 0);
    // Location 12 is deleted, so the refusal depends on the location and is not aimed at every
    // DELETE.
    EXPECT_EQ(server.Connection().Execute("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 12", {}), 1);
}

TEST_F(ServerObjects, AFailingBlockChangesNothing)
{
    const QString message = Failure(
        "BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; "
        "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (1, 'Repetida'); END;");
    // The insert repeats code 1, so the block stops at its second step with the primary-key error.
    EXPECT_EQ(message, "ORA-00001: unique constraint (ZEPRA_FRO.PK_LOCALIZACAO) violated");
    // grava_inconsistencia ran before the failing insert, but its rows are gone too: the whole
    // block is undone.
    EXPECT_EQ(server.RowCount("select * from zepra_fis.inconsistencia_contabilizacao"), 0);
}

}  // namespace
