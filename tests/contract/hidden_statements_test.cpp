// Only what was written runs on a PostgreSQL server: a statement cannot hide
// another in a string or comment that PostgreSQL reads otherwise than the
// dialect, whatever the server's standard_conforming_strings.
#include "tests/contract/test_servers.h"

#include "platform/base/exception.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/postgres/pg_dialect.h"
#include "platform/db/postgres/pg_statements.h"
#include "server/zepra_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

// Reads the "SERVER NAME" value of the test server's login; Canary and PostgresConnection take
// that string as the server to connect to.
QString ServerOf(const TestServer& server) { return server.Login().Value(QStringLiteral("SERVER NAME")); }

qint64 Count(PostgresConnection& connection, const QString& sql)
{
    // Takes the first column of the first row as text and converts it to a 64-bit integer, so it
    // suits single-value queries such as count(*); text that is not a number gives 0.
    return QByteArray(PQgetvalue(connection.Run(sql).get(), 0, 0)).toLongLong();
}

// A table that nothing written here deletes from: if it loses rows, a hidden statement ran.
class Canary {
public:
    // Opens its own admin connection and creates the table with exactly three rows; every test
    // then expects Rows() to still be 3.
    explicit Canary(const QString& server) : admin_(server)
    {
        admin_.RunScript(QStringLiteral("CREATE TABLE zepra_fro.canary (x integer); INSERT INTO zepra_fro.canary VALUES (1), (2), (3)"));
    }
    // Counts through the canary's own admin connection, not through the connection under test.
    qint64 Rows() { return Count(admin_, QStringLiteral("SELECT count(*) FROM zepra_fro.canary")); }
    PostgresConnection& Admin() { return admin_; }

private:
    PostgresConnection admin_;
};

// Statements that would empty the canary if the server read them otherwise
// than the dialect does.
const char* const kHostile[] = {
    "SELECT E'\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT e'\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT A#E'\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT 1 E'\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT U&'\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT U&\"\\\" X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL",
    "SELECT $$'$$; DELETE FROM ZEPRA_FRO.CANARY; --' FROM DUAL",
    "SELECT $a$'$a$; DELETE FROM ZEPRA_FRO.CANARY; --' FROM DUAL",
    "SELECT /* /* */ ' */ 1 FROM DUAL; DELETE FROM ZEPRA_FRO.CANARY; -- ' FROM DUAL",
    "SELECT 1 FROM DUAL --\r; DELETE FROM ZEPRA_FRO.CANARY",
    "BEGIN ZEPRA.PKG_ERRO.MENSAGEM_ERRO(E'\\'); DELETE FROM ZEPRA_FRO.CANARY; --'); END;",
};

// Each hostile statement must be refused by the translator alone, before any server is involved:
// returning a translation is a failure, and the refusal must carry the exact Oracle-style text.
// Any other exception type escapes the catch and fails the test.
TEST(PostgresLexemes, StringsPostgresReadsByItsOwnRulesAreRefused)
{
    for (const char* sql : kHostile) {
        // Names the statement in any failure, since every case runs in one loop.
        SCOPED_TRACE(sql);
        try {
            TranslateForPostgres(QString::fromUtf8(sql), {});
            ADD_FAILURE() << "translated";
        } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "ORA-00911: invalid character");
        }
    }
}

TEST(PostgresLexemes, CommentsAreReadAsPostgresReadsThem)
{
    const struct {
        const char* sql;
        const char* translation;
    } cases[] = {
        {"SELECT /* a /* nested */ comment */ 1 X FROM DUAL", "SELECT 1 X FROM DUAL"},
        {"SELECT 1 X --\r, 2 Y\nFROM DUAL", "SELECT 1 X , 2 Y FROM DUAL"},
        {"SELECT 'E''\\' X, E FROM DUAL", "SELECT 'E''\\' X, E FROM DUAL"},
        {"SELECT 'a' || E || 'b' FROM DUAL", "SELECT zepra.ora_concat(zepra.ora_concat( 'a', E), 'b') \"'A'||E||'B'\" FROM DUAL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // Only the first translated statement's sql is compared.
        EXPECT_EQ(TranslateForPostgres(QString::fromUtf8(c.sql), {}).statements.first().sql, QString::fromUtf8(c.translation));
    }
}

// Splits at semicolons outside strings, quoted names, dollar quotes and comments. E'\\' escapes
// its quote, so that string runs on through "; x'". A plain '\\' closes at the next quote because
// the backslash is literal there. $1 is a parameter, and a$$b opens nothing because $ follows a
// name character. $x$ ignores an inner $$. A comment ended by \r leaves "SELECT 2" in the same
// statement. A trailing semicolon yields no empty statement.
TEST(PostgresLexemes, StatementsEndWherePostgresEndsThem)
{
    const struct {
        const char* text;
        QStringList statements;
    } cases[] = {
        {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"SELECT ';'; SELECT \";\"", {"SELECT ';'", "SELECT \";\""}},
        {"SELECT E'\\'; x'; SELECT 2", {"SELECT E'\\'; x'", "SELECT 2"}},
        {"SELECT '\\'; SELECT 2", {"SELECT '\\'", "SELECT 2"}},
        {"CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$; SELECT $1; SELECT a$$b; SELECT 2", {"CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$", "SELECT $1", "SELECT a$$b", "SELECT 2"}},
        {"SELECT $x$ $$; $x$; SELECT 2", {"SELECT $x$ $$; $x$", "SELECT 2"}},
        {"SELECT /* /* ; */ ; */ 1; -- ;\rSELECT 2", {"SELECT /* /* ; */ ; */ 1", "-- ;\rSELECT 2"}},
        {"SELECT U&'\\0041;'; SELECT 2", {"SELECT U&'\\0041;'", "SELECT 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PgStatements(QString::fromUtf8(c.text)), c.statements);
    }
}

class HiddenStatements : public ::testing::Test {
protected:
    // Skips when no PostgreSQL test server is available, with why giving the reason. The canary
    // needs server_, so it is created only after the skip check. connection_ is the driver
    // connection the tests attack.
    void SetUp() override
    {
        QString why;
        server_ = MakeTestServer(ServerKind::PostgreSQL, why);
        // GTEST_SKIP returns from SetUp, and the test body then does not run.
        if (!server_) GTEST_SKIP() << why.toStdString();
        canary_ = std::make_unique<Canary>(ServerOf(*server_));
        connection_ = server_->Connect();
    }

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<Canary> canary_;
    std::unique_ptr<DbConnection> connection_;
};

// Both entry points of the driver connection, Select and Execute, must refuse every hostile
// statement. The canary still holding 3 rows afterwards shows that no DELETE ran.
TEST_F(HiddenStatements, HostileStatementsAreRefusedAndTheCanaryLives)
{
    for (const char* sql : kHostile) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(FailureOf([&] { connection_->Select(QString::fromUtf8(sql), {}); }), "ORA-00911: invalid character");
        EXPECT_EQ(FailureOf([&] { connection_->Execute(QString::fromUtf8(sql), {}); }), "ORA-00911: invalid character");
    }
    EXPECT_EQ(canary_->Rows(), 3);
}

TEST_F(HiddenStatements, OneCallRunsOneStatementEvenWithoutBinds)
{
    // Even a raw Run with no bind values must fail on two statements in one string, and the
    // unchanged count shows the DELETE after the semicolon did not run.
    EXPECT_FALSE(FailureOf([&] { canary_->Admin().Run(QStringLiteral("SELECT 1; DELETE FROM zepra_fro.canary")); }).isEmpty());
    EXPECT_EQ(canary_->Rows(), 3);
}

TEST_F(HiddenStatements, AStatementThatTurnsStandardStringsOffDoesNotChangeTheNext)
{
    // The false third argument of set_config makes the setting last for the whole session, not
    // just the transaction.
    auto off = connection_->Select(QStringLiteral("SELECT set_config('standard_conforming_strings', 'off', false) S FROM DUAL"), {});
    ASSERT_TRUE(off->Next());
    EXPECT_EQ(off->Value(0).toString(), "off");
    // If this statement were read with backslash escapes, \' would not end the first string, and
    // the quoted DELETE would run. The checks below expect a single backslash and the DELETE text
    // back as plain values.
    auto cursor = connection_->Select(QStringLiteral("SELECT '\\' X, '; DELETE FROM ZEPRA_FRO.CANARY; --' Y FROM DUAL"), {});
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(0).toString(), "\\");
    EXPECT_EQ(cursor->Value(1).toString(), "; DELETE FROM ZEPRA_FRO.CANARY; --");
    EXPECT_EQ(canary_->Rows(), 3);
}

// A database whose administrator keeps standard_conforming_strings off: a
// backslash typed in a value is still a backslash.
class StandardStringsOff : public ::testing::Test {
protected:
    // Starts its own cluster in a temporary directory with standard_conforming_strings=off as a
    // server setting. The test is skipped when no private PostgreSQL exists or the cluster does
    // not start.
    void SetUp() override
    {
        QString why;
        if (PrivatePostgres(why).isEmpty()) GTEST_SKIP() << why.toStdString();
        cluster_ = dir_.filePath(QStringLiteral("cluster"));
        server_ = StartOwnPostgres(cluster_, {QStringLiteral("standard_conforming_strings=off")});
        if (server_.isEmpty()) GTEST_SKIP() << "the cluster with standard_conforming_strings off did not start";
        canary_ = std::make_unique<Canary>(server_);
        connection_ = FindDriver(QStringLiteral("POSTGRESQL"))->Connect(ZepraServer::DemoLogin(server_));
    }
    void TearDown() override
    {
        // The connection and the canary are released before the cluster stops. cluster_ stays
        // empty when SetUp skipped before setting it, so nothing is stopped then.
        connection_.reset();
        canary_.reset();
        if (!cluster_.isEmpty()) StopOwnPostgres(cluster_);
    }

    // Holds the cluster's files; QTemporaryDir deletes them when the fixture is destroyed.
    QTemporaryDir dir_;
    QString cluster_, server_;
    std::unique_ptr<Canary> canary_;
    std::unique_ptr<DbConnection> connection_;
};

TEST_F(StandardStringsOff, AValueTypedInTheFieldSearchIsOnlyAValue)
{
    const PgResult setting = canary_->Admin().Run(QStringLiteral("SELECT reset_val FROM pg_settings WHERE name = 'standard_conforming_strings'"));
    // The ASSERT stops the test unless the cluster really reads backslashes as escapes, since
    // otherwise the test would prove nothing.
    ASSERT_STREQ(PQgetvalue(setting.get(), 0, 0), "off") << "the cluster reads backslashes as escapes";
    // What the field search sends for DESCRICAO containing \'; DELETE FROM ZEPRA_FRO.CANARY; --
    const QString search = QStringLiteral(
        "SELECT * FROM (\nSELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO\n)\n/* Clausula WHERE */\n"
        "WHERE DESCRICAO LIKE '%\\''; DELETE FROM ZEPRA_FRO.CANARY; --%' \n/* Clausula ORDER BY */");
    auto cursor = connection_->Select(search, {});
    EXPECT_FALSE(cursor->Next());
    EXPECT_EQ(canary_->Rows(), 3);
}

TEST_F(StandardStringsOff, ASmuggledBeginLeavesNothingUncommitted)
{
    const QString description = QStringLiteral("\\'); BEGIN; --");
    // After the quotes are doubled, the value becomes '\''); BEGIN; --'. Read with escapes, the
    // INSERT would end early and BEGIN would open a transaction, leaving the row-51 insert
    // uncommitted. QString(description) copies the value first, because replace changes its string
    // in place.
    connection_->Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (50, '%1')")
                             .arg(QString(description).replace(u'\'', QStringLiteral("''"))),
                         {});
    connection_->Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (51, 'depois')"), {});
    // A separate connection sees only committed rows, so finding both rows means nothing was left
    // open.
    PostgresConnection other(server_);
    const PgResult rows = other.Run(QStringLiteral("SELECT descricao FROM zepra_fro.localizacao WHERE codigo_localizacao >= 50 ORDER BY 1"));
    ASSERT_EQ(PQntuples(rows.get()), 2) << "both rows committed";
    EXPECT_EQ(QString::fromUtf8(PQgetvalue(rows.get(), 0, 0)), description);
    EXPECT_EQ(canary_->Rows(), 3);
}

TEST_F(StandardStringsOff, TheEscapeStringOfTheReportIsRefused)
{
    // kHostile[0] uses the E'\\' prefix, which must also be refused on a server that reads
    // backslashes as escapes.
    EXPECT_EQ(FailureOf([&] { connection_->Select(QString::fromUtf8(kHostile[0]), {}); }), "ORA-00911: invalid character");
    EXPECT_EQ(canary_->Rows(), 3);
}

}  // namespace
