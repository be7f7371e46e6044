// The server console as a user runs it: the built zepra program.
#include "server/zepra_server.h"
#include "tests/server/directory_fingerprint.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome Zepra(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(ZEPRA_BINARY), arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "zepra did not start";
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "zepra did not finish: " << arguments.join(' ').toStdString();
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "zepra crashed";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class Console : public ::testing::Test {
protected:
    Console() { EXPECT_EQ(Zepra({"init", dir.path()}).exitCode, 0); }

    Outcome Sql(const QStringList& statements)
    {
        QStringList arguments = {"sql", dir.path()};
        for (const QString& statement : statements) arguments << "-c" << statement;
        return Zepra(arguments);
    }

    QString LocationCount() { return Sql({"select count(*) n from zepra_fro.localizacao"}).out; }

    QTemporaryDir dir;
};

TEST(ConsoleInit, CreatesRefusesAndReplaces)
{
    QTemporaryDir dir;
    const Outcome created = Zepra({"init", dir.path()});
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(ZepraServer::IsServer(dir.path()));

    const QByteArray before = DirectoryFingerprint(dir.path());
    const Outcome refused = Zepra({"init", dir.path()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("já contém arquivos de um servidor ZEPRA")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(DirectoryFingerprint(dir.path()), before);

    EXPECT_EQ(Zepra({"init", "--force", dir.path()}).exitCode, 0);
    EXPECT_TRUE(ZepraServer::IsServer(dir.path()));
    EXPECT_EQ(Zepra({"init"}).exitCode, 2);
    EXPECT_EQ(Zepra({"desconhecido"}).exitCode, 2);
}

TEST_F(Console, QueryPrintsAHeaderAndOneLinePerRow)
{
    const Outcome result = Sql({"select codigo_localizacao, descricao, permite_montagem_pneu from zepra_fro.localizacao "
                                "where codigo_localizacao in (3, 7) order by 1"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "CODIGO_LOCALIZACAO\tDESCRICAO\tPERMITE_MONTAGEM_PNEU\n3\tOficina Pátio 2\t0\n7\tEm Trânsito\t1\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(Console, ChangesPrintTheRowsAffectedAndDatesAndNullsShowAsUsersReadThem)
{
    const Outcome result = Sql({"insert into zepra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave) "
                                "values (2, '2026-03-05 14:07:09', 77)",
                                "update zepra_fro.localizacao set emite_relatorio_gerencial = 1 where codigo_localizacao <= 3",
                                "BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;",
                                "select data, chave, especie from zepra_fis.inconsistencia_contabilizacao"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "1 linha(s) afetada(s)\n3 linha(s) afetada(s)\n0 linha(s) afetada(s)\n"
                          "DATA\tCHAVE\tESPECIE\n05/03/2026 14:07:09\t77\t\n");
}

TEST_F(Console, StatementsFromStandardInput)
{
    const QByteArray input = "select count(*) n\n"
                             "  from zepra_fro.localizacao;\n"
                             "\n"
                             "begin\n"
                             "  delete zepra_fro.localizacao where codigo_localizacao = 20;\n"
                             "  delete zepra_fro.localizacao where descricao = 'a;b';\n"
                             "end;\n"
                             "/\n"
                             "select count(*) n from zepra_fro.localizacao\n";
    const Outcome result = Zepra({"sql", dir.path()}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "N\n20\n0 linha(s) afetada(s)\nN\n19\n");
}

TEST_F(Console, AFailureStopsTheRunAndIsTold)
{
    const Outcome result = Sql({"insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (100, 'Nova')",
                                "select * from zepra_fro.nada",
                                "insert into zepra_fro.localizacao (codigo_localizacao, descricao) values (101, 'Outra')"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "1 linha(s) afetada(s)\n");
    EXPECT_EQ(result.err, "ORA-00942: table or view does not exist\n");
    EXPECT_EQ(LocationCount(), "N\n21\n");

    const Outcome unmapped = Zepra({"sql", dir.path()}, "select * from t connect by prior a = b;\ndelete zepra_fro.localizacao;\n");
    EXPECT_EQ(unmapped.exitCode, 1);
    EXPECT_EQ(unmapped.err, "ORA-03001: unimplemented feature: CONNECT BY\n");
    EXPECT_EQ(LocationCount(), "N\n21\n");
}

TEST_F(Console, BadServersAreNamedAndLeftAsTheyWere)
{
    QTemporaryDir empty;
    const Outcome none = Zepra({"sql", empty.path(), "-c", "select 1 from dual"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(empty.path())) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains("ZEPRA.db")) << none.err.toStdString();
    EXPECT_TRUE(QDir(empty.path()).isEmpty());

    const Outcome missing = Zepra({"sql", dir.path() + "/nao-existe", "-c", "select 1 from dual"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("não existe")) << missing.err.toStdString();

    QFile file(dir.filePath("ZEPRA_FIS.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    const QByteArray before = DirectoryFingerprint(dir.path());
    const Outcome corrupt = Sql({"select 1 from dual"});
    EXPECT_EQ(corrupt.exitCode, 1);
    EXPECT_TRUE(corrupt.err.startsWith("ORA-")) << corrupt.err.toStdString();
    EXPECT_TRUE(corrupt.err.contains("ZEPRA_FIS.db")) << corrupt.err.toStdString();
    EXPECT_EQ(DirectoryFingerprint(dir.path()), before);
}

TEST_F(Console, ALockedServerIsReportedAfterWaiting)
{
    sqlite3* other = nullptr;   // another program writing to the server
    ASSERT_EQ(sqlite3_open(dir.filePath("ZEPRA_FRO.db").toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Outcome locked = Sql({"delete zepra_fro.localizacao"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(locked.exitCode, 1);
    EXPECT_EQ(locked.err, "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired\n");
    EXPECT_EQ(LocationCount(), "N\n20\n");
}

}  // namespace
