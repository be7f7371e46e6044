// A workstation that logs in as a member of zepra_usuario does the module's
// work and nothing more; what it is refused is told in Portuguese, naming
// the refused action.
#include "platform/db/postgres/pg_connection.h"
#include "tests/contract/test_servers.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString Translated(DbConnection& connection, const QString& technical)
{
    // Sends the technical message as bind :1 to zepra.pkg_erro.mensagem_erro and returns the first
    // column of the first row.
    auto cursor = connection.Select("select zepra.pkg_erro.mensagem_erro(:1) m from dual", {{"1", technical}});
    cursor->Next();
    return cursor->Value(0).toString();
}

class LeastPrivilege : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        server_ = MakeTestServer(ServerKind::PostgreSQL, why);
        if (!server_) GTEST_SKIP() << why.toStdString();
        const QString owner = server_->Login().Value("SERVER NAME");
        // Names the role by process id and drops any role of that name first, so CREATE ROLE
        // cannot fail on one left by an earlier run. The new role can log in and is a member of
        // zepra_usuario.
        const QString role = QStringLiteral("estacao_%1").arg(QCoreApplication::applicationPid());
        PostgresConnection(owner).Run(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        PostgresConnection(owner).Run(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE zepra_usuario").arg(role));
        // Appends user=<role> to the owner's connection string. workstation_ is kept for the raw
        // connection in the refusal test.
        workstation_ = owner + " user=" + role;
        // A copy of the server's login with only SERVER NAME swapped, so member_ goes through the
        // driver as the workstation role.
        NameValueList login = server_->Login();
        login.SetValue("SERVER NAME", workstation_);
        member_ = server_->Connect(login);
    }
    std::unique_ptr<TestServer> server_;
    QString workstation_;
    std::unique_ptr<DbConnection> member_;
};

TEST_F(LeastPrivilege, AMemberDoesTheModulesWork)
{
    auto code = member_->Select("SELECT ZEPRA_FRO.ultima_localizacao CODIGO FROM DUAL", {});
    ASSERT_TRUE(code->Next());
    // The next code comes from ultima_localizacao, so the insert, update and delete below each
    // touch exactly that one row.
    const qint64 fresh = code->Value(0).toLongLong();
    EXPECT_EQ(member_->Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:1, 'Nova')", {{"1", fresh}}), 1);
    EXPECT_EQ(member_->Execute("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Outra' WHERE CODIGO_LOCALIZACAO = :1", {{"1", fresh}}), 1);
    EXPECT_EQ(member_->Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :1", {{"1", fresh}}), 1);
    // The role may delete in general, but row 11 is refused by the CTB_ONLINE rule (ORA-20100),
    // not for lack of privilege.
    EXPECT_TRUE(FailureOf([&] { member_->Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 11", {}); })
                    .startsWith("ORA-20100: CTB_ONLINE"));
    auto company = member_->Select("SELECT RAZAO_SOCIAL, LOGOTIPO, SYSDATE AGORA FROM ZEPRA_FIS.EMPRESA "
                                   "WHERE CODIGO_EMPRESA = ZEPRA.PKG_ZEPRA.GET_EMPRESA", {});
    ASSERT_TRUE(company->Next());
    EXPECT_EQ(company->Value(0).toString(), "Transportes Serra Azul Ltda");

    member_->Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {});
    auto review = member_->Select("SELECT COUNT(*) FROM ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO", {});
    ASSERT_TRUE(review->Next());
    EXPECT_GT(review->Value(0).toInt(), 0);
    // Clears what grava_inconsistencia produced, and the DELETE with no WHERE leaves the table
    // empty.
    member_->Execute("BEGIN  ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;", {});
}

// Each refused DML must fail with ORA-01031, and its translation must name the action (consultar,
// alterar, incluir, excluir) and the table. The DDL, sequence and system changes are then tried on
// a raw PostgresConnection, and they too must fail with ORA-01031. The last check shows a DROP
// message translated with both the command and the table.
TEST_F(LeastPrivilege, AMemberIsRefusedTheAccountTheMessagesTheParametersAndAnyChangeOfObjects)
{
    const struct {
        QString statement;
        QString told;
    } refused[] = {
        {"SELECT SENHA FROM ZEPRA.CONTA_SERVIDOR", "Você não tem permissão para consultar CONTA_SERVIDOR."},
        {"UPDATE ZEPRA.MENSAGEM_ERRO SET MENSAGEM = 'x'", "Você não tem permissão para alterar registros de MENSAGEM_ERRO."},
        {"UPDATE ZEPRA.SERVIDOR_PARAMETRO SET VALOR = '86400' WHERE NOME = 'RELOGIO_DESLOCAMENTO_SEGUNDOS'",
         "Você não tem permissão para alterar registros de SERVIDOR_PARAMETRO."},
        {"INSERT INTO ZEPRA.SERVIDOR_PARAMETRO (NOME, VALOR) VALUES ('X', 'Y')",
         "Você não tem permissão para incluir registros em SERVIDOR_PARAMETRO."},
        {"DELETE FROM ZEPRA_FIS.INCONSISTENCIA_PENDENTE", "Você não tem permissão para excluir registros de INCONSISTENCIA_PENDENTE."},
    };
    for (const auto& c : refused) {
        const QString failure = FailureOf([&] { member_->Execute(c.statement, {}); });
        EXPECT_TRUE(failure.startsWith("ORA-01031: insufficient privileges")) << failure.toStdString();
        // Translated is called a second time only to print the message when the check fails.
        EXPECT_TRUE(Translated(*member_, failure).startsWith(c.told)) << Translated(*member_, failure).toStdString();
    }
    // Goes through PostgresConnection directly instead of member_, so the statements are not
    // passed through the driver's Oracle-style entry points.
    PostgresConnection member(workstation_);
    for (const QString ddl : {"CREATE TABLE zepra.nova (a int)", "CREATE TABLE public.nova (a int)",
                              "ALTER TABLE zepra_fro.localizacao ADD COLUMN nova int", "DROP TABLE zepra_fro.localizacao",
                              "TRUNCATE zepra_fro.localizacao", "CREATE FUNCTION zepra.nova() RETURNS int LANGUAGE sql AS 'SELECT 1'",
                              "SELECT setval('zepra_fro.sq_localizacao', 1)", "ALTER SYSTEM SET work_mem = '1GB'"}) {
        const QString failure = FailureOf([&] { member.Run(ddl); });
        EXPECT_TRUE(failure.startsWith("ORA-01031: insufficient privileges")) << ddl.toStdString() << ": " << failure.toStdString();
    }
    EXPECT_TRUE(Translated(*member_, "ORA-01031: insufficient privileges: DROP on table LOCALIZACAO")
                    .startsWith("Você não tem permissão para este comando (DROP) sobre LOCALIZACAO"));
}

}  // namespace
