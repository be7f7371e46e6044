#include "platform/base/datetime.h"
#include "platform/base/exception.h"
#include "platform/db/query.h"
#include "tests/db/testserver.h"

#include <functional>

TEST(QueryParams, AreReadFromTheTextAsTokens)
{
    struct Case {
        const char* sql;
        QStringList names;
    };
    const Case cases[] = {
        {"select * from t where a = :empresa and b = :1", {"empresa", "1"}},
        {"where a = :x or b = :X or c = :y", {"x", "y"}},                           // one parameter per name, any case
        {"where a = ':no' and \"b:no\" = :yes", {"yes"}},                           // not inside quotes
        {"where a = 'it''s :no' and b = :yes", {"yes"}},
        {"select 1 -- :no\nfrom t /* :no */ where c = :yes", {"yes"}},             // not inside comments
        {"begin x := 1; y := a::b; end;", {}},                                     // ":=" and "::" are no parameters
        {"select ':' || :p_1$ from dual", {"p_1$"}},
        {"where DESCRICAO LIKE :WordSearch", {"WordSearch"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TParams::ParseNames(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

TEST(QueryParams, CopyAndPutBackValuesByName)
{
    TQuery query;
    query.SQL().Add(QStringLiteral("select * from t where a = :A and b = :b"));
    query.ParamByName(QStringLiteral("a")).SetAsString(QStringLiteral("%PNEU%"));
    TParams copy;
    copy.Assign(query.Params());

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("select * from t where b = :B order by 1"));   // A is gone, B keeps no value
    EXPECT_EQ(query.ParamCount(), 1);
    EXPECT_THROW(query.ParamByName(QStringLiteral("a")), EDatabaseError);

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("select * from t where a = :a and c = :c"));
    query.Params().AssignValues(copy);
    EXPECT_EQ(query.ParamByName(QStringLiteral("A")).AsString(), QStringLiteral("%PNEU%"));
    EXPECT_FALSE(query.ParamByName(QStringLiteral("c")).Value.isValid());
}

TEST(QueryStatement, TextJoinsLinesWithABreakAfterEach)
{
    TQuery query;
    EXPECT_EQ(query.SQL().Text(), QString());
    query.SQL().Add(QStringLiteral("SELECT * FROM ("));
    query.SQL().Add(QStringLiteral("SELECT A\nFROM T"));   // an entry may hold breaks of its own
    query.SQL().Add(QStringLiteral(")"));
    query.SQL().Insert(1, QStringLiteral("/* x */"));
    query.SQL().Delete(1);
    EXPECT_EQ(query.SQL().Count(), 3);
    EXPECT_EQ(query.SQL().Text(), QStringLiteral("SELECT * FROM (\nSELECT A\nFROM T\n)\n"));

    query.SQL().SetText(QStringLiteral("a\r\nb\n"));
    EXPECT_EQ(query.SQL().Lines(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_THROW(query.SQL().Delete(5), EDatabaseError);
}

namespace {
class QueryTest : public DbTest {
protected:
    QueryTest()
    {
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        server.AddLocations(3);
    }
    TQuery query;
};
}

TEST_F(QueryTest, OpenReadsTheResultAndChangingTheStatementClosesIt)
{
    query.SQL().Add(QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO"));
    query.SQL().Add(QStringLiteral(" WHERE CODIGO_LOCALIZACAO >= :minimo ORDER BY CODIGO_LOCALIZACAO"));
    query.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(20);
    query.Open();
    ASSERT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldCount(), 2);
    EXPECT_EQ(query.FieldByName(QStringLiteral("descricao"))->AsString(), QStringLiteral("Local 2"));
    query.Next();
    EXPECT_EQ(query.Fields(0)->AsInteger(), 30);
    EXPECT_THROW(query.Fields(2), EDatabaseError);
    EXPECT_THROW(query.FieldByName(QStringLiteral("NOME")), EDatabaseError);

    query.SQL().Add(QStringLiteral(""));
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(query.FieldCount(), 0);
    EXPECT_EQ(query.ParamByName(QStringLiteral("minimo")).Value.toLongLong(), 20);
}

TEST_F(QueryTest, ColumnsSharingANameKeepTheirOwnValues)
{
    query.SQL().Add(QStringLiteral("SELECT A.CODIGO_LOCALIZACAO, B.CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO A,"));
    query.SQL().Add(QStringLiteral(" ZEPRA_FRO.LOCALIZACAO B WHERE A.CODIGO_LOCALIZACAO = 10 AND B.CODIGO_LOCALIZACAO = 30"));
    query.Open();
    ASSERT_EQ(query.FieldCount(), 2);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 10);
    EXPECT_EQ(query.Fields(1)->AsInteger(), 30);
}

TEST_F(QueryTest, AParameterWithoutValueFailsTheOpen)
{
    query.SQL().Add(QStringLiteral("SELECT * FROM ZEPRA_FRO.LOCALIZACAO WHERE DESCRICAO LIKE :WordSearch"));
    try {
        query.Open();
        FAIL() << "opened without a value";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Falta o valor do parâmetro 'WordSearch'"));
    }
    EXPECT_FALSE(query.Active());
    query.ParamByName(QStringLiteral("WordSearch")).SetAsString(QStringLiteral("%2"));
    query.Open();
    EXPECT_EQ(query.RecordCount(), 1);
}

// What the platform tells a user is Portuguese.
TEST_F(QueryTest, ItsMessagesArePortuguese)
{
    query.SQL().Add(QStringLiteral("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO"));
    const struct {
        const char* name;
        std::function<void()> fail;
        QString says;
    } cases[] = {
        {"a parameter the statement lacks", [&] { query.ParamByName(QStringLiteral("WordSearch")); },
         QStringLiteral("Parâmetro 'WordSearch' não encontrado")},
        {"a statement line past the end", [&] { query.SQL().Delete(1); }, QStringLiteral("Índice fora dos limites da lista (1)")},
        {"a field past the last", [&] { query.Open(); query.Fields(1); }, QStringLiteral("Índice fora dos limites da lista (1)")},
        {"a field the result lacks", [&] { query.FieldByName(QStringLiteral("NOME")); }, QStringLiteral("Campo 'NOME' não encontrado")},
        {"a statement that gives no rows", [&] {
             query.SQL().SetText(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = DESCRICAO"));
             query.Open();
         }, QStringLiteral("Este comando não devolve linhas: não pode ser aberto como consulta")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.fail();
            ADD_FAILURE() << "no failure";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.says);
        }
    }
}

TEST_F(QueryTest, ExecSqlRunsDmlAndBlocks)
{
    query.SQL().Add(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = UPPER(DESCRICAO) WHERE CODIGO_LOCALIZACAO <= :1"));
    query.ParamByName(QStringLiteral("1")).SetAsFloat(20);
    EXPECT_EQ(query.ExecSQL(), 2);
    EXPECT_EQ(query.RowsAffected(), 2);
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 20")).toString(),
              QStringLiteral("LOCAL 2"));

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("BEGIN DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10; END;"));
    query.ExecSQL();
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 2);
}

TEST_F(QueryTest, ValuesReadAndPrintAsTheUsersExpect)
{
    Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    query.SQL().Add(QStringLiteral("SELECT 12.0 INTEIRO, 12.5 FRACAO, SYSDATE \"Data\", NULL NADA, '' VAZIO FROM DUAL"));
    query.Open();
    Clock::SetFixed(QDateTime());
    EXPECT_EQ(query.Fields(0)->AsString(), QStringLiteral("12"));
    EXPECT_EQ(query.Fields(0)->AsInteger(), 12);
    EXPECT_EQ(query.Fields(1)->AsString(), QStringLiteral("12.5"));
    EXPECT_EQ(query.Fields(1)->AsInteger(), 13);
    TField* data = query.FieldByName(QStringLiteral("Data"));
    EXPECT_EQ(data->DataType(), TFieldType::ftDateTime);
    EXPECT_EQ(data->AsString(), QStringLiteral("05/03/2024 08:07:06"));
    EXPECT_EQ(FromDateTime(data->AsDateTime()), QDateTime(QDate(2024, 3, 5), QTime(8, 7, 6)));
    for (int f : {3, 4}) {
        EXPECT_TRUE(query.Fields(f)->IsNull());
        EXPECT_EQ(query.Fields(f)->AsString(), QString());
        EXPECT_EQ(query.Fields(f)->AsInteger(), 0);
        EXPECT_FALSE(query.Fields(f)->AsVariant().isValid());
    }
}

TEST_F(QueryTest, IsReadOnlyAndReportsServerErrors)
{
    query.SQL().Add(QStringLiteral("SELECT * FROM ZEPRA_FRO.LOCALIZACAO"));
    query.Open();
    EXPECT_THROW(query.Edit(), EDatabaseError);
    EXPECT_THROW(query.Insert(), EDatabaseError);
    EXPECT_EQ(query.State(), TDataSetState::dsBrowse);

    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("SELECT * FROM ZEPRA_FRO.NAO_EXISTE"));
    try {
        query.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-00942: table or view does not exist"));
    }
    EXPECT_FALSE(query.Active());
}

// The rows are read as they are asked for; every way of reaching a row
// reads what lies before it, in order.
TEST_F(QueryTest, RowsAreReadAsTheyAreAskedFor)
{
    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO"));
    server.AddLocations(100);
    query.SetCountAtOpen(std::chrono::milliseconds(0));   // counted only when asked
    query.SQL().Add(QStringLiteral("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO"));
    query.Open();
    EXPECT_LT(query.FetchedRecordCount(), 100);
    EXPECT_TRUE(query.CanFetchMore());
    EXPECT_FALSE(query.IsEmpty());

    QList<qint64> codes;
    for (query.First(); !query.Eof(); query.Next()) codes << query.Fields(0)->AsInteger();
    ASSERT_EQ(codes.size(), 100);
    EXPECT_EQ(codes.last(), 1000);
    EXPECT_FALSE(query.CanFetchMore());

    query.Close();
    query.Open();
    query.SetRecNo(70);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 700);
    query.Last();
    EXPECT_EQ(query.Fields(0)->AsInteger(), 1000);
    query.Close();
    query.Open();
    EXPECT_EQ(query.RecordCount(), 100);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 10) << "counting does not move the cursor";
}

// A query still reading its rows holds the server's statement open; the
// session's own writes and blocks go on meanwhile.
TEST_F(QueryTest, AQueryStillReadingLetsTheSessionWrite)
{
    query.SQL().Add(QStringLiteral("SELECT A.CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B, "
                                   "ZEPRA_FRO.LOCALIZACAO C, ZEPRA_FRO.LOCALIZACAO D"));
    query.SetCountAtOpen(std::chrono::milliseconds(0));   // counted only when asked
    query.Open();
    ASSERT_TRUE(query.CanFetchMore());
    TQuery writer;
    writer.SetDatabaseName(QStringLiteral("Data_Base"));
    writer.SQL().Add(QStringLiteral("BEGIN DELETE ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10; END;"));
    writer.ExecSQL();
    writer.SQL().Clear();
    writer.SQL().Add(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'x' WHERE CODIGO_LOCALIZACAO = 20"));
    EXPECT_EQ(writer.ExecSQL(), 1);
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(), 2);
    EXPECT_NO_THROW(query.Last()) << "what it still reads is the server's business";
}
