#include "platform/base/datetime.h"
#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/sqlite/routines.h"
#include "tests/db/testserver.h"

#include <QDateTime>

namespace {
class ConnectionTest : public DbTest {
protected:
    DbConnection& connection() { return database->Connection(); }

    // Reads every row, taking each column's value by index up to the cursor's column count.
    QVector<QVector<QVariant>> Rows(const QString& sql, const QVector<DbBind>& binds = {})
    {
        auto cursor = connection().Select(sql, binds);
        QVector<QVector<QVariant>> rows;
        while (cursor->Next()) {
            QVector<QVariant> row;
            for (int c = 0; c < cursor->Columns().size(); ++c) row.append(cursor->Value(c));
            rows.append(row);
        }
        return rows;
    }

    // QVector::value returns a default for an index out of range, so an empty result gives a null
    // QVariant instead of failing.
    QVariant One(const QString& sql, const QVector<DbBind>& binds = {}) { return Rows(sql, binds).value(0).value(0); }

    // Only EDatabaseError is caught, so any other exception fails the test; empty text means the
    // statement ran.
    QString ErrorOf(const QString& sql, const QVector<DbBind>& binds = {})
    {
        try {
            connection().Execute(sql, binds);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return {};
    }
};
}

TEST_F(ConnectionTest, SetsUpEachConnectionAsTheServerExpects)
{
    // Journal mode belongs to each database file, so it is read on the ZEPRA_FRO schema. The busy
    // timeout is in milliseconds, giving five seconds.
    EXPECT_EQ(One(QStringLiteral("PRAGMA ZEPRA_FRO.journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(One(QStringLiteral("PRAGMA foreign_keys")).toLongLong(), 1);
    EXPECT_EQ(One(QStringLiteral("PRAGMA busy_timeout")).toLongLong(), 5000);
    // LIKE is case-sensitive and UPPER/LOWER know accented letters
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE 'Pneu' LIKE 'p%'")).toLongLong(), 0);
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE 'Pneu' LIKE 'P%'")).toLongLong(), 1);
    EXPECT_EQ(One(QStringLiteral("SELECT UPPER('comércio ção') FROM DUAL")).toString(), QStringLiteral("COMÉRCIO ÇÃO"));
    EXPECT_EQ(One(QStringLiteral("SELECT LOWER('ÉÇÃ') FROM DUAL")).toString(), QStringLiteral("éçã"));
    // double-quoted text names a column, never a string
    EXPECT_TRUE(ErrorOf(QStringLiteral("SELECT \"no such column\" FROM DUAL")).startsWith(QStringLiteral("ORA-00904")));
}

TEST_F(ConnectionTest, ColumnTypesFollowTheDeclaredTypes)
{
    server.AddLocations(1);
    // Types follow the declared type: INTEGER and NUMBER(10) give integers, while plain NUMBER and
    // NUMBER(10,2) give floats. Of the computed columns, SYSDATE gives a datetime and the literal
    // 7 an integer.
    server.Exec(QStringLiteral("CREATE TABLE ZEPRA_FIS.TIPOS (I INTEGER, N NUMBER, N0 NUMBER(10), N2 NUMBER(10,2), "
                               "V VARCHAR2(25), D DATE, B BLOB)"));
    // The date goes in as text on a leap day and must come back as that exact QDateTime.
    server.Exec(QStringLiteral("INSERT INTO ZEPRA_FIS.TIPOS VALUES (1, 2.5, 3, 4.25, 'texto', '2024-02-29 13:45:10', x'0102')"));
    auto cursor = connection().Select(QStringLiteral("SELECT I, N, N0, N2, V, D, B, SYSDATE AGORA, 7 SETE FROM ZEPRA_FIS.TIPOS"), {});
    const TFieldType expected[] = {TFieldType::ftInteger, TFieldType::ftFloat, TFieldType::ftInteger, TFieldType::ftFloat,
                                   TFieldType::ftString, TFieldType::ftDateTime, TFieldType::ftBlob, TFieldType::ftDateTime,
                                   TFieldType::ftInteger};
    ASSERT_EQ(cursor->Columns().size(), 9);
    for (int c = 0; c < 9; ++c) EXPECT_EQ(cursor->Columns()[c].type, expected[c]) << cursor->Columns()[c].name.toStdString();
    EXPECT_EQ(cursor->Columns()[4].size, 25);
    ASSERT_TRUE(cursor->Next());
    EXPECT_EQ(cursor->Value(5).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(cursor->Value(6).toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(cursor->Value(7).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(cursor->Columns()[7].name, QStringLiteral("AGORA"));

    // TableColumns and PrimaryKey accept the table name in either letter case.
    const QVector<DbColumn> columns = connection().TableColumns(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[1].name, QStringLiteral("DESCRICAO"));
    EXPECT_EQ(columns[1].size, 30);
    EXPECT_EQ(connection().PrimaryKey(QStringLiteral("zepra_fro.localizacao")), QStringList{QStringLiteral("CODIGO_LOCALIZACAO")});
}

TEST_F(ConnectionTest, DatesTravelAsIsoTextBothWays)
{
    server.Exec(QStringLiteral("CREATE TABLE ZEPRA_FIS.EVENTO (ID NUMBER(10) PRIMARY KEY, QUANDO DATE)"));
    const QDateTime moment(QDate(2023, 12, 31), QTime(23, 59, 58));
    // The bound QDateTime is stored as ISO text with a space instead of the T, as the direct read
    // through server.Scalar shows.
    connection().Execute(QStringLiteral("INSERT INTO ZEPRA_FIS.EVENTO VALUES (1, :quando)"),
                         {DbBind{QStringLiteral("quando"), moment}});
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT QUANDO FROM ZEPRA_FIS.EVENTO")).toString(), QStringLiteral("2023-12-31 23:59:58"));
    EXPECT_EQ(One(QStringLiteral("SELECT QUANDO FROM ZEPRA_FIS.EVENTO")).toDateTime(), moment);
}

TEST_F(ConnectionTest, BindsByNameInAnyLetterCase)
{
    server.AddLocations(3);
    // The binds are listed in another order and case than the SQL, yet :Min takes MIN and :1 takes
    // "1". The three locations carry the codes 10, 20 and 30 that this file's other checks rely
    // on, so the range 20 to 29 keeps only code 20.
    const auto rows = Rows(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO >= :Min AND CODIGO_LOCALIZACAO < :1 ORDER BY 1"),
                           {DbBind{QStringLiteral("1"), 30}, DbBind{QStringLiteral("MIN"), 20}});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Local 2"));
    // The unbound :codigo fails before deleting anything, which is why the count stays 3.
    EXPECT_EQ(ErrorOf(QStringLiteral("DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :codigo")),
              QStringLiteral("ORA-01008: not all variables bound"));
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 3);
}

TEST_F(ConnectionTest, ExecuteCountsRowsAndABlockIsAllOrNothing)
{
    server.AddLocations(3);
    // Execute returns the rows changed: codes above 10 are two of the three. DDL reports 0.
    EXPECT_EQ(connection().Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = 1 WHERE CODIGO_LOCALIZACAO > 10"), {}), 2);
    EXPECT_EQ(connection().Execute(QStringLiteral("CREATE TABLE ZEPRA_FIS.VAZIA (X NUMBER)"), {}), 0);

    // The block deletes 10, then inserts a duplicate 20; the ORA-00001 on the insert undoes the
    // earlier delete as well.
    const QString error = ErrorOf(QStringLiteral("BEGIN DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10; "
                                                 "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (20, 'repetido'); END;"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-00001"))) << error.toStdString();
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 3);   // the delete is undone

    // A block that succeeds keeps both deletes, including the one with a bind inside the block,
    // leaving one of the three locations.
    connection().Execute(QStringLiteral("BEGIN DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10; "
                                        "DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :c; END;"),
                         {DbBind{QStringLiteral("c"), 20}});
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 1);
}

TEST_F(ConnectionTest, SelectRunsOnlyQueries)
{
    server.AddLocations(2);
    // Both a bare DELETE and a block are refused. The unchanged count of 2 shows neither ran
    // before the refusal.
    for (const char* sql : {"DELETE ZEPRA_FRO.LOCALIZACAO", "BEGIN DELETE ZEPRA_FRO.LOCALIZACAO; END;"}) {
        EXPECT_THROW(connection().Select(QString::fromUtf8(sql), {}), EDatabaseError) << sql;
        EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 2) << sql;
    }
}

// A query is given up once it takes longer than its budget, and the
// connection goes on as before.
TEST_F(ConnectionTest, SelectWithinGivesUpAStatementPastItsBudget)
{
    server.AddLocations(3);
    // A recursive count to a billion cannot finish in 20 ms. The variable is not const because it
    // is cut down with replace later on.
    QString endless = QStringLiteral("WITH N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 1000000000) "
                                           "SELECT COUNT(*) FROM N");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connection().SelectWithin(endless, {}, std::chrono::milliseconds(20)), nullptr);
    // Five seconds is slack for a slow machine; the call must return soon after its budget runs
    // out, not after the query finishes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    auto count = connection().SelectWithin(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > :c"),
                                           {DbBind{QStringLiteral("c"), 10}}, std::chrono::seconds(10));
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->Next());
    EXPECT_EQ(count->Value(0).toLongLong(), 2);
    // A statement that fails also gives null here instead of throwing.
    EXPECT_EQ(connection().SelectWithin(QStringLiteral("SELECT NADA FROM DUAL"), {}, std::chrono::seconds(10)), nullptr);
    // replace edits endless in place. Counting 100000 rows with no budget, on the connection that
    // timed out earlier, shows no limit was left on it.
    EXPECT_EQ(One(endless.replace(QStringLiteral("1000000000"), QStringLiteral("100000"))).toLongLong(), 100000)
        << "no budget left behind on the connection";
}

TEST_F(ConnectionTest, ServerRoutinesAreInstalledAndTheirFailuresReachTheCaller)
{
    // The routine takes one argument. A null argument throws ORA-20001; otherwise it returns the
    // value doubled, so 21 gives 42.
    ServerRoutines().Add(Routine{QStringLiteral("ZEPRA.PKG_TESTE.DOBRO"), 1, [](RoutineContext&, const QVector<QVariant>& args) {
                                     if (args[0].isNull()) throw EDatabaseError(QStringLiteral("ORA-20001: valor nulo"));
                                     return QVariant(args[0].toLongLong() * 2);
                                 }});
    database->Close();   // routines are installed when a connection opens
    EXPECT_EQ(One(QStringLiteral("SELECT ZEPRA.PKG_TESTE.DOBRO(21) FROM DUAL")).toLongLong(), 42);
    EXPECT_EQ(ErrorOf(QStringLiteral("SELECT ZEPRA.PKG_TESTE.DOBRO(NULL) FROM DUAL")), QStringLiteral("ORA-20001: valor nulo"));
}
