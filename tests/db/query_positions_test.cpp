// A query over thousands of rows holds only blocks of them: the last row and
// rows far from the server's cursor are reached by their position (a quick
// statement: counted, then LIMIT/OFFSET) or by stepping the cursor there (a
// statement slow to start). Either way the dataset shows the same rows, in
// the order a plain forward read gives them.
#include "platform/db/query.h"
#include "tests/db/testserver.h"

#include <chrono>

namespace {
constexpr int kRows = 5000;   // codes 10, 20, ... 50000: more than the blocks held

const QString kLocais = QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");

enum class Start { Quick, Slow };

class QueryPositionsTest : public DbTest, public ::testing::WithParamInterface<Start> {
protected:
    QueryPositionsTest()
    {
        server.AddLocations(kRows);
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        // any statement starts within an hour, and none in no time at all;
        // none is counted at the open
        const auto start = GetParam() == Start::Quick ? std::chrono::hours(1) : std::chrono::hours(0);
        query.SetPositionedReads(start, 256);
        query.SetCountAtOpen(std::chrono::milliseconds(0));
    }
    void OpenWith(const QString& sql)
    {
        query.Close();
        query.SQL().Clear();
        query.SQL().Add(sql);
        query.Open();
    }
    qint64 Codigo() { return query.Fields(0)->AsInteger(); }
    qint64 CodigoAt(int row) { return query.ValueAt(row, 0).toLongLong(); }
    // The statement's rows as a forward read gives them, by a query of its own.
    QVector<qint64> ReadForward(const QString& sql)
    {
        TQuery forward;
        forward.SetDatabaseName(QStringLiteral("Data_Base"));
        forward.SQL().Add(sql);
        forward.Open();
        QVector<qint64> codes;
        for (forward.First(); !forward.Eof(); forward.Next()) codes.append(forward.Fields(0)->AsInteger());
        return codes;
    }

    TQuery query;
};

INSTANTIATE_TEST_SUITE_P(Starts, QueryPositionsTest, ::testing::Values(Start::Quick, Start::Slow),
                         [](const auto& info) { return info.param == Start::Quick ? "Quick" : "Slow"; });

// A quick statement the server counts in a moment shows every row from the
// first screen on; a slow one learns its count later.
TEST_P(QueryPositionsTest, AQuickStatementIsCountedAtTheOpen)
{
    query.SetCountAtOpen(std::chrono::hours(1));
    OpenWith(kLocais + QStringLiteral(" WHERE CODIGO_LOCALIZACAO > 100"));
    EXPECT_EQ(query.CanFetchMore(), GetParam() == Start::Slow);
    EXPECT_EQ(query.RecordCount(), kRows - 10);
    EXPECT_EQ(CodigoAt(kRows - 11), 10 * kRows);
    EXPECT_EQ(CodigoAt(0), 110);
}

TEST_P(QueryPositionsTest, LastThenAnyRowInAnyOrder)
{
    OpenWith(kLocais + QStringLiteral(" ORDER BY CODIGO_LOCALIZACAO"));
    EXPECT_TRUE(query.CanFetchMore()) << "the first screen does not count";
    query.Last();
    EXPECT_TRUE(query.Eof());
    EXPECT_FALSE(query.CanFetchMore());
    EXPECT_EQ(query.RecNo(), kRows);
    EXPECT_EQ(query.FetchedRecordCount(), kRows);
    EXPECT_EQ(Codigo(), 10 * kRows);
    EXPECT_EQ(query.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("Local %1").arg(kRows));
    query.Prior();
    EXPECT_EQ(Codigo(), 10 * (kRows - 1));

    // backwards from the end, then forwards and back across the held blocks
    const int probes[] = {kRows - 33, kRows - 32, 2500, 2049, 2048, 2047, 31, 0, 32, 1000, 4000, 3999, 4970, 63};
    for (int row : probes) EXPECT_EQ(CodigoAt(row), 10 * (row + 1)) << "row " << row;
    query.SetRecNo(1500);
    EXPECT_EQ(Codigo(), 15000);
    EXPECT_EQ(query.RecordCount(), kRows);
    EXPECT_EQ(query.RecNo(), 1500) << "counting does not move the cursor";
}

// Every row once, in order, however far the query has jumped before.
TEST_P(QueryPositionsTest, FirstNextEofReadsEveryRowAfterAJump)
{
    OpenWith(kLocais);
    query.Last();
    query.SetRecNo(2600);
    int rows = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        ASSERT_EQ(Codigo(), 10 * (rows + 1)) << "row " << rows;
        ++rows;
    }
    EXPECT_EQ(rows, kRows);
    EXPECT_EQ(query.RecNo(), kRows);
}

// Reading by position must not reorder rows that sort the same: a sort with
// a few hundred rows to each value reads as the forward read does.
TEST_P(QueryPositionsTest, RowsThatSortTheSameKeepTheForwardOrder)
{
    const QString sql = kLocais + QStringLiteral(" ORDER BY LENGTH(DESCRICAO) DESC, MOD(CODIGO_LOCALIZACAO, 7)");
    const QVector<qint64> forward = ReadForward(sql);
    ASSERT_EQ(forward.size(), kRows);
    OpenWith(sql);
    query.Last();
    for (int row = kRows - 1; row >= 0; row -= 97) ASSERT_EQ(CodigoAt(row), forward[row]) << "row " << row;
    for (int row = 0; row < kRows; row += 89) ASSERT_EQ(CodigoAt(row), forward[row]) << "row " << row;
    EXPECT_EQ(Codigo(), forward.last());
}

TEST_P(QueryPositionsTest, ParametersBookmarksAndRefreshAfterAJump)
{
    query.SQL().Add(kLocais + QStringLiteral(" WHERE DESCRICAO LIKE :WordSearch AND CODIGO_LOCALIZACAO > :1 ORDER BY 1"));
    query.ParamByName(QStringLiteral("WordSearch")).SetAsString(QStringLiteral("Local %0"));   // every tenth row
    query.ParamByName(QStringLiteral("1")).SetAsInteger(0);
    query.Open();
    query.Last();
    EXPECT_EQ(query.RecNo(), kRows / 10);
    EXPECT_EQ(Codigo(), 10 * kRows);

    query.SetRecNo(450);
    const TBookmark mark = query.GetBookmark();
    query.First();
    EXPECT_TRUE(query.BookmarkValid(mark));
    query.GotoBookmark(mark);
    EXPECT_EQ(Codigo(), 45000);

    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO IN (100, 200)"));
    query.Refresh();
    EXPECT_EQ(query.RecNo(), 450) << "a query's rows are known by their place";
    EXPECT_EQ(Codigo(), 45200);
    EXPECT_EQ(query.RecordCount(), kRows / 10 - 2);
    query.Last();
    EXPECT_EQ(Codigo(), 10 * kRows);
}

// Rows the server no longer gives after it counted them read as empty, and
// the next open counts again.
TEST_P(QueryPositionsTest, RowsRemovedAfterTheCountReadEmpty)
{
    OpenWith(kLocais + QStringLiteral(" ORDER BY CODIGO_LOCALIZACAO"));
    query.Last();
    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO > 49000"));
    EXPECT_EQ(query.RecordCount(), kRows);
    for (int row = 0; row < 3000; row += 32) ASSERT_EQ(CodigoAt(row), 10 * (row + 1));   // the end's blocks are dropped
    EXPECT_EQ(CodigoAt(4899), 49000);
    for (int row : {4900, kRows - 1, 4900}) EXPECT_TRUE(query.ValueAt(row, 0).isNull()) << "row " << row;
    query.Close();
    query.Open();
    query.Last();
    EXPECT_EQ(query.RecNo(), 4900);
    EXPECT_EQ(Codigo(), 49000);
}

}  // namespace

// A statement the server refuses once wrapped in a count or a positioned
// read is still read to its end, forwards.
TEST_F(DbTest, AStatementThatCannotBeWrappedIsReadForwards)
{
    server.AddLocations(3000);
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().Add(kLocais + QStringLiteral(" ORDER BY CODIGO_LOCALIZACAO;"));
    query.Open();
    query.Last();
    EXPECT_EQ(query.RecNo(), 3000);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 30000);
    query.SetRecNo(10);
    EXPECT_EQ(query.Fields(0)->AsInteger(), 100);
}
