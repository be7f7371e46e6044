// A select on a PostgreSQL server is read in blocks: the workstation holds
// about one block whatever the size of the result, the rows come whole and in
// order, and other statements (a write, a failure) run between two blocks
// without ending the reading; nothing is left open on the server.
#include "tests/contract/test_servers.h"

#include "bench/support/heap_in_use.h"
#include "platform/db/postgres/pg_connection.h"

#include <gtest/gtest.h>

namespace {

// 20 locations thrice over: 8,000 rows, several blocks.
const QString kRows = QStringLiteral(
    "SELECT A.CODIGO_LOCALIZACAO, B.CODIGO_LOCALIZACAO, C.CODIGO_LOCALIZACAO, A.DESCRICAO || B.DESCRICAO || C.DESCRICAO "
    "FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B, ZEPRA_FRO.LOCALIZACAO C "
    "ORDER BY A.CODIGO_LOCALIZACAO, B.CODIGO_LOCALIZACAO, C.CODIGO_LOCALIZACAO");
constexpr int kRowCount = 20 * 20 * 20;

class ResultBlocks : public PostgresServerTest {
protected:
    void SetUp() override
    {
        PostgresServerTest::SetUp();
        if (IsSkipped()) return;
        session_ = FirstNumber(*connection_, QStringLiteral("SELECT pg_backend_pid() FROM DUAL"));
    }
    // The row's place in the result, from its codes (1 to 20 each).
    static int Place(const DbCursor& cursor)
    {
        return (cursor.Value(0).toInt() - 1) * 400 + (cursor.Value(1).toInt() - 1) * 20 + cursor.Value(2).toInt() - 1;
    }
    // Reads rows up to `place`, checking each is the next.
    static void ReadTo(DbCursor& cursor, int& read, int place)
    {
        for (; read < place && cursor.Next(); ++read) ASSERT_EQ(Place(cursor), read);
    }
    static qint64 FirstNumber(DbConnection& connection, const QString& sql)
    {
        auto cursor = connection.Select(sql, {});
        return cursor->Next() ? cursor->Value(0).toLongLong() : -1;
    }
    // Whether the connection's session is in a transaction, seen from another.
    qint64 OpenTransactions()
    {
        auto cursor = server_->Connect()->Select(
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state LIKE 'idle in transaction%' AND pid = :pid"), {{"pid", session_}});
        return cursor->Next() ? cursor->Value(0).toLongLong() : -1;
    }

    qint64 session_ = 0;
};

TEST_F(ResultBlocks, AWriteAndAFailureBetweenTwoBlocksLeaveTheReadingWholeAndInOrder)
{
    auto cursor = connection_->Select(kRows, {});
    int read = 0;
    ReadTo(*cursor, read, PostgresConnection::kFetchRows + 500);
    ASSERT_EQ(read, PostgresConnection::kFetchRows + 500);

    EXPECT_EQ(connection_->Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Entre blocos' WHERE CODIGO_LOCALIZACAO = 7"), {}), 1);
    EXPECT_EQ(FirstNumber(*server_->Connect(), QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE DESCRICAO = 'Entre blocos'")), 1)
        << "the write is committed at once, as every statement";
    EXPECT_EQ(FailureOf([&] { connection_->Select(QStringLiteral("SELECT * FROM ZEPRA_FRO.NAO_EXISTE"), {}); }).left(9), "ORA-00942");
    EXPECT_EQ(FailureOf([&] { connection_->Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO) VALUES (1)"), {}); })
                  .left(4),
              "ORA-");
    auto other = connection_->Select(kRows, {});
    int otherRead = 0;
    ReadTo(*other, otherRead, 10);

    ReadTo(*cursor, read, kRowCount);
    EXPECT_EQ(read, kRowCount);
    EXPECT_FALSE(cursor->Next());
    ReadTo(*other, otherRead, kRowCount);
    EXPECT_EQ(otherRead, kRowCount);
    EXPECT_FALSE(other->Next()) << "a whole number of blocks, and then the end";
    EXPECT_EQ(OpenTransactions(), 0);
}

TEST_F(ResultBlocks, AReaderThatStopsEarlyLeavesNothingOpen)
{
    {
        auto cursor = connection_->Select(kRows, {});
        int read = 0;
        ReadTo(*cursor, read, 10);
        EXPECT_EQ(OpenTransactions(), 1) << "the reading transaction holds the rest of the result";
    }
    EXPECT_EQ(OpenTransactions(), 0);
    EXPECT_EQ(FirstNumber(*connection_, QStringLiteral("SELECT COUNT(*) FROM pg_cursors WHERE name LIKE 'zepra%'")), 1)
        << "only the asking select's own cursor";
}

TEST_F(ResultBlocks, TheWorkstationHoldsAboutOneBlock)
{
    // 160,000 rows of about 60 characters: some 20 MB read whole.
    const QString sql = QStringLiteral("SELECT A.DESCRICAO || B.DESCRICAO || C.DESCRICAO, D.CODIGO_LOCALIZACAO "
                                       "FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B, ZEPRA_FRO.LOCALIZACAO C, "
                                       "ZEPRA_FRO.LOCALIZACAO D");
    const size_t before = HeapInUse();
    size_t most = 0;
    qint64 rows = 0;
    auto cursor = connection_->Select(sql, {});
    while (cursor->Next()) {
        ++rows;
        if (rows % 100 == 0) most = std::max(most, HeapInUse() - before);
    }
    EXPECT_EQ(rows, 160000);
    EXPECT_LT(most, size_t(2) << 20) << "bytes held while reading";
}

TEST_F(ResultBlocks, InACallersTransactionTheRowsAreReadWholeAndOutliveIt)
{
    PostgresConnection connection(server_->Login().Value(QStringLiteral("SERVER NAME")));
    connection.Run(QStringLiteral("BEGIN"));
    auto cursor = connection.Select(kRows, {});
    int read = 0;
    ReadTo(*cursor, read, 10);
    connection.Run(QStringLiteral("ROLLBACK"));
    ReadTo(*cursor, read, kRowCount);
    EXPECT_EQ(read, kRowCount);
}

}  // namespace
