/*
 * Checks that OracleMessage turns SQLite failures into Oracle-style ORA- messages. The Failures
 * fixture builds an in-memory database with an attached in-memory schema ZEPRA_FRO. Its tables
 * carry primary-key, NOT NULL, CHECK, unique-index and foreign-key constraints, with one row in
 * each, so each case statement breaks exactly one rule. MessageOf hands the connection's extended
 * error code, its message and a context of connection and statement to OracleMessage. Other tests
 * call OracleMessage with no connection, with a message already in ORA- form, for a database
 * locked by another connection, and for a file that is not a database.
 */
#include "platform/db/sqlite/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A real SQLite connection whose failures are told as the server tells them.
class Failures : public ::testing::Test {
protected:
    // The order matters: the tables come first, then foreign keys are switched on, then the rows
    // go in. Each table gets one row, so a repeated key, a repeated (A, B) pair and a delete of
    // the referenced PAI row all fail.
    Failures()
    {
        // The main database is a plain in-memory one. All tables live in the attached ZEPRA_FRO
        // schema, so the cases can use the qualified names the expected messages show.
        sqlite3_open(":memory:", &db);
        Run("ATTACH DATABASE ':memory:' AS ZEPRA_FRO");
        // SQLite accepts the Oracle type names NUMBER(10) and VARCHAR2 through its type-affinity
        // rules. The expected messages name this table's key PK_T and its NOT NULL column
        // "ZEPRA_FRO"."T"."B".
        Run("CREATE TABLE ZEPRA_FRO.T (A NUMBER(10) PRIMARY KEY, B VARCHAR2(10) NOT NULL, C NUMBER CHECK (C > 0))");
        Run("CREATE TABLE ZEPRA_FRO.U (A NUMBER, B NUMBER)");
        // The index is created in ZEPRA_FRO, so the unqualified U resolves to the table in that
        // schema. Its own name, UK_U_AB, is the one the expected message reports.
        Run("CREATE UNIQUE INDEX ZEPRA_FRO.UK_U_AB ON U (A, B)");
        Run("CREATE TABLE ZEPRA_FRO.PAI (A NUMBER PRIMARY KEY)");
        Run("CREATE TABLE ZEPRA_FRO.FILHO (A NUMBER REFERENCES PAI (A))");
        Run("PRAGMA foreign_keys = ON");
        Run("INSERT INTO ZEPRA_FRO.T VALUES (1, 'um', 1)");
        Run("INSERT INTO ZEPRA_FRO.U VALUES (1, 1)");
        Run("INSERT INTO ZEPRA_FRO.PAI VALUES (1)");
        Run("INSERT INTO ZEPRA_FRO.FILHO VALUES (1)");
    }
    ~Failures() override { sqlite3_close(db); }

    // A failed setup statement records a fatal failure with SQLite's message. Since ASSERT_EQ
    // returns only from Run, the constructor goes on with its next statement.
    void Run(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db); }

    // The server's message for a statement that fails.
    QString MessageOf(const QString& sql)
    {
        // A statement that unexpectedly succeeds yields "(no failure)". The case then fails as a
        // plain text mismatch, and the row it wrote stays for the cases after it.
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return "(no failure)";
        // The extended code, such as SQLITE_CONSTRAINT_UNIQUE rather than plain SQLITE_CONSTRAINT,
        // is what tells the constraint kinds apart.
        return OracleMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), {db, sql, {}});
    }

    sqlite3* db = nullptr;
};

// All cases run in order on one connection. Each is expected to fail, so the fixture's rows stay
// as they were for the next case.
TEST_F(Failures, AreToldInTheServersWords)
{
    const struct {
        const char* sql;
        const char* message;
    } cases[] = {
        {"INSERT INTO ZEPRA_FRO.T VALUES (1, 'dois', 1)", "ORA-00001: unique constraint (ZEPRA_FRO.PK_T) violated"},
        {"INSERT INTO ZEPRA_FRO.U VALUES (1, 1)", "ORA-00001: unique constraint (ZEPRA_FRO.UK_U_AB) violated"},
        {"INSERT INTO ZEPRA_FRO.T VALUES (2, NULL, 1)", "ORA-01400: cannot insert NULL into (\"ZEPRA_FRO\".\"T\".\"B\")"},
        {"INSERT INTO ZEPRA_FRO.T VALUES (2, 'x', -1)", "ORA-02290: check constraint (C > 0) violated"},
        {"INSERT INTO ZEPRA_FRO.FILHO VALUES (2)", "ORA-02291: integrity constraint violated - parent key not found"},
        {"DELETE FROM ZEPRA_FRO.PAI", "ORA-02292: integrity constraint violated - child record found"},
        {"SELECT * FROM ZEPRA_FRO.NADA", "ORA-00942: table or view does not exist"},
        {"SELECT X.NADA FROM ZEPRA_FRO.T X", "ORA-00904: \"X\".\"NADA\": invalid identifier"},
        {"SELECT DECODE(A, 1, 2) FROM ZEPRA_FRO.T", "ORA-00904: \"DECODE\": invalid identifier"},
        {"SELEC * FROM ZEPRA_FRO.T", "ORA-00900: invalid SQL statement"},
        {"SELECT * FROM ZEPRA_FRO.T WHERE A = 1 1", "ORA-00933: SQL command not properly ended"},
        {"SELECT * FROM", "ORA-00921: unexpected end of SQL command"},
        {"INSERT INTO ZEPRA_FRO.T VALUES (3, 'x', 1, 4)", "ORA-00913: too many values"},
        {"INSERT INTO ZEPRA_FRO.T (A, B, C) VALUES (3, 'x')", "ORA-00947: not enough values"},
        {"SELECT substr() FROM ZEPRA_FRO.T", "ORA-00909: invalid number of arguments"},
    };
    // The statement is streamed with any mismatch, so the broken case is named in the output.
    for (const auto& c : cases) EXPECT_EQ(MessageOf(c.sql), c.message) << c.sql;
}

// With only SQLite's message to go on, the names reported are SQLite's own, T.A and "T"."B", not
// the key name or the schema.
TEST_F(Failures, WithoutAConnectionTheConstraintKeepsSqlitesNames)
{
    EXPECT_EQ(OracleMessage(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.A"),
              "ORA-00001: unique constraint (T.A) violated");
    EXPECT_EQ(OracleMessage(SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.B"),
              "ORA-01400: cannot insert NULL into (\"T\".\"B\")");
}

// An ORA- message passes through unchanged. In the second case, given with the trigger constraint
// code, the leading "Error: " is dropped.
TEST(OracleMessages, AnOraMessagePassesWithoutSqlitesPrefix)
{
    EXPECT_EQ(OracleMessage(SQLITE_ERROR, "ORA-12899: value too large for column \"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\" (actual: 31, maximum: 30)"),
              "ORA-12899: value too large for column \"ZEPRA_FRO\".\"LOCALIZACAO\".\"DESCRICAO\" (actual: 31, maximum: 30)");
    EXPECT_EQ(OracleMessage(SQLITE_CONSTRAINT_TRIGGER, "Error: ORA-01400: cannot insert NULL into (\"A\".\"B\".\"C\")"),
              "ORA-01400: cannot insert NULL into (\"A\".\"B\".\"C\")");
}

TEST(OracleMessages, ABusyServerAndABadFile)
{
    // Both database files go in this directory and are removed with it when the test ends.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("ZEPRA.db").toUtf8();
    sqlite3 *holder = nullptr, *waiter = nullptr;
    sqlite3_open(path.constData(), &holder);
    // holder takes an exclusive lock and never commits. Because waiter has no busy timeout set,
    // its read fails at once with a busy code.
    sqlite3_exec(holder, "CREATE TABLE T (A); BEGIN EXCLUSIVE; INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr);
    sqlite3_open(path.constData(), &waiter);
    ASSERT_NE(sqlite3_exec(waiter, "SELECT * FROM T", nullptr, nullptr, nullptr), SQLITE_OK);
    // This context carries the connection but no statement.
    EXPECT_EQ(OracleMessage(sqlite3_extended_errcode(waiter), sqlite3_errmsg(waiter), {waiter, {}, {}}),
              "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    sqlite3_close(waiter);
    sqlite3_close(holder);

    const QString garbage = dir.filePath("ZEPRA_FRO.db");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' have no SQLite header. sqlite3_open still succeeds because it reads
    // nothing yet; the first query then fails with "file is not a database".
    file.write(QByteArray(4096, 'x'));
    file.close();
    sqlite3* reader = nullptr;
    sqlite3_open(garbage.toUtf8().constData(), &reader);
    ASSERT_NE(sqlite3_exec(reader, "SELECT * FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    // The path passed as the context's third field is the one that appears in the expected
    // ORA-01122 message.
    EXPECT_EQ(OracleMessage(sqlite3_extended_errcode(reader), sqlite3_errmsg(reader), {reader, {}, garbage}),
              QStringLiteral("ORA-01122: database file %1 failed verification check: file is not a database").arg(garbage));
    sqlite3_close(reader);
}

}  // namespace
