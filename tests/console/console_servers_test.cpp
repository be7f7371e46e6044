// The console describes either kind of server in the same words: \d lists
// what the user may read, \d TABLE a table's columns.
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/postgres/pg_driver.h"
#include "tests/contract/test_servers.h"
#include "tests/support/zepraprogram.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each test runs once for each server kind. SetUp skips it, giving MakeTestServer's reason, when
// that kind of server cannot be made here.
class ConsoleOnServer : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override
    {
        QString why;
        server_ = MakeTestServer(GetParam(), why);
        if (!server_) GTEST_SKIP() << why.toStdString();
        // The login's SERVER NAME is exactly what the console takes as its server argument: a
        // directory or a PostgreSQL connection name.
        name_ = server_->Login().Value("SERVER NAME");
    }

    ZepraRun Sql(const QStringList& commands)
    {
        QStringList arguments = {"sql", name_};
        // Each command becomes its own -c argument, and all of them run in order in a single
        // console call.
        for (const QString& command : commands) arguments << "-c" << command;
        return RunZepra(arguments);
    }

    // A view made by the server's own administrator, as the module's family has them.
    void CreateView(const char* sql)
    {
        if (IsPostgresServer(name_)) {
            PostgresConnection(name_).Run(QString::fromUtf8(sql));
            return;
        }
        sqlite3* db = nullptr;
        // The module's file is opened on its own, without the other schemas attached, so its
        // tables have no schema prefix in this connection.
        ASSERT_EQ(sqlite3_open((name_ + "/ZEPRA_FRO.db").toUtf8().constData(), &db), SQLITE_OK);
        // QString::remove is case-sensitive here, so only the lowercase "zepra_fro." prefix is
        // stripped from the view's SQL.
        EXPECT_EQ(sqlite3_exec(db, QString::fromUtf8(sql).remove("zepra_fro.").toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::unique_ptr<TestServer> server_;
    QString name_;
};

TEST_P(ConsoleOnServer, ListsTablesAndViewsBySchema)
{
    CreateView("CREATE VIEW zepra_fro.locais_de_montagem AS SELECT codigo_localizacao, descricao FROM zepra_fro.localizacao "
               "WHERE permite_montagem_pneu = 0");
    const ZepraRun listed = Sql({"\\d"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The header comes first and each row has three tab-separated fields.
    EXPECT_EQ(lines.first(), "ESQUEMA\tNOME\tTIPO");
    for (const char* row : {"ZEPRA\tDUAL\ttabela", "ZEPRA_FRO\tLOCALIZACAO\ttabela", "ZEPRA_FRO\tLOCAIS_DE_MONTAGEM\tvisão",
                            "ZEPRA_FIS\tEMPRESA\ttabela"})
        EXPECT_TRUE(lines.contains(row)) << row << " in\n" << listed.out.toStdString();
    // By schema in the server's order, then by name.
    QStringList keys;
    const QStringList schemas = {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"};
    // The sort key is the schema's position followed by the name, e.g. "1LOCALIZACAO" for
    // ZEPRA_FRO. A schema outside the list gives a key starting with -1, which the last check
    // catches.
    for (const QString& line : lines.mid(1)) keys << QString::number(schemas.indexOf(line.section('\t', 0, 0))) + line.section('\t', 1, 1);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys.join(" "), sorted.join(" "));
    EXPECT_TRUE(keys.filter(QRegularExpression("^-1")).isEmpty()) << "only the server's schemas";
}

TEST_P(ConsoleOnServer, DescribesATablesColumns)
{
    const QString localizacao = "COLUNA\tTIPO\tTAMANHO\tACEITA NULO\n"
                                "CODIGO_LOCALIZACAO\tNUMBER\t10\tnão\n"
                                "DESCRICAO\tVARCHAR2\t30\tnão\n"
                                "PERMITE_MONTAGEM_PNEU\tNUMBER\t1\tsim\n"
                                "SOLICITA_MOTIVO_RETIRADA\tNUMBER\t1\tsim\n"
                                "EMITE_RELATORIO_GERENCIAL\tNUMBER\t1\tsim\n";
    // A lowercase name, an uppercase name with a trailing semicolon and an unqualified name must
    // all describe the same table.
    for (const char* name : {"zepra_fro.localizacao", "ZEPRA_FRO.LOCALIZACAO;", "localizacao"}) {
        SCOPED_TRACE(name);
        const ZepraRun described = Sql({QStringLiteral("\\d %1").arg(name)});
        EXPECT_EQ(described.exitCode, 0) << described.err.toStdString();
        EXPECT_EQ(described.out, localizacao);
    }
    const ZepraRun inconsistencies = Sql({"\\d zepra_fis.inconsistencia_contabilizacao"});
    // A DATE column shows an empty TAMANHO field between its two tabs.
    EXPECT_TRUE(inconsistencies.out.contains("\nDATA\tDATE\t\tnão\n")) << inconsistencies.out.toStdString();
    EXPECT_TRUE(inconsistencies.out.contains("\nDESCRICAO_ERRO\tVARCHAR2\t2000\tsim\n")) << inconsistencies.out.toStdString();

    // The failing \d stops the run before the select, so nothing reaches standard output.
    const ZepraRun missing = Sql({"\\d zepra_fro.nada", "select 1 from dual"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "ORA-00942: table or view does not exist\n");
}

TEST_P(ConsoleOnServer, APlSqlBlockSaysItEnded)
{
    const ZepraRun block = Sql({"BEGIN ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;"});
    EXPECT_EQ(block.exitCode, 0) << block.err.toStdString();
    EXPECT_EQ(block.out, "Bloco PL/SQL concluído.\n");
}

// The name generator gives each instance a readable suffix in the test names.
INSTANTIATE_TEST_SUITE_P(BothServers, ConsoleOnServer, ::testing::Values(ServerKind::Embedded, ServerKind::PostgreSQL),
                         [](const auto& info) { return info.param == ServerKind::Embedded ? "Embedded" : "PostgreSQL"; });

}  // namespace
