// The register at scale: the table opens from its row count and first keys,
// reads the rest of the keys in small steps between events, and serves rows
// past the keys read by their position. Whatever has been read, the dataset
// behaves the same.
#include "platform/db/table.h"
#include "tests/db/testserver.h"

#include <QCoreApplication>
#include <QSignalSpy>

namespace {
constexpr int kRows = 3000;   // codes 10, 20, ... 30000
constexpr int kStep = 128;

// The steps run from the event loop.
void NeedEventLoop()
{
    static int argc = 1;
    static char name[] = "db_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

class TableKeyReadTest : public DbTest {
protected:
    TableKeyReadTest()
    {
        NeedEventLoop();
        server.AddLocations(kRows);
        table.SetDatabaseName(QStringLiteral("Data_Base"));
        table.SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));
        table.SetKeyReadStep(kStep);
    }

    qint64 Codigo() { return table.FieldByName(QStringLiteral("CODIGO_LOCALIZACAO"))->AsInteger(); }
    qint64 CodigoAt(int row) { return table.ValueAt(row, 0).toLongLong(); }
    QString DescricaoAt(int row) { return table.TextAt(row, 1); }
    void ReadSteps(int steps)
    {
        // each wait ends with a step (the first once the table has given the window its time)
        for (int i = 0; i < steps && table.ReadingKeys(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    void ReadAllKeys()
    {
        while (table.ReadingKeys()) QCoreApplication::processEvents();
    }
    // Every row as shown, against the server's own list in key order.
    void ExpectRowsAsOnServer()
    {
        QVector<qint64> onServer;
        for (int row = 0;; ++row) {
            const QVariant code = server.Scalar(QStringLiteral("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO "
                                                               "ORDER BY CODIGO_LOCALIZACAO LIMIT 1 OFFSET %1").arg(row));
            if (!code.isValid() || code.isNull()) break;
            onServer.append(code.toLongLong());
        }
        ASSERT_EQ(table.RecordCount(), onServer.size());
        for (int row = 0; row < onServer.size(); ++row) ASSERT_EQ(CodigoAt(row), onServer[row]) << "row " << row;
    }

    TTable table;
};
}

// Rows straddling the keys read, far past them and at the end are the same
// before any step, while the keys are read and once they all are.
TEST_F(TableKeyReadTest, AnyRowShowsTheSameWhateverKeysAreRead)
{
    table.Open();
    EXPECT_EQ(table.RecordCount(), kRows);
    EXPECT_TRUE(table.ReadingKeys());
    const int probes[] = {0, kStep - 1, kStep, kStep + 1, 1000, 1999, 2000, kRows - 33, kRows - 32, kRows - 1};
    for (int steps : {0, 5, 1000}) {
        ReadSteps(steps);
        for (int row : probes) {
            EXPECT_EQ(CodigoAt(row), 10 * (row + 1)) << "row " << row << " after " << steps << " steps";
            EXPECT_EQ(DescricaoAt(row), QStringLiteral("Local %1").arg(row + 1));
        }
    }
    EXPECT_FALSE(table.ReadingKeys());
    EXPECT_EQ(table.KeysetBytes(), kRows * sizeof(qint64));
}

TEST_F(TableKeyReadTest, LastAndRecNoReachAnyRowBeforeTheKeysAreRead)
{
    table.Open();
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), kRows);
    EXPECT_EQ(Codigo(), 10 * kRows);
    table.Prior();
    EXPECT_EQ(Codigo(), 10 * (kRows - 1));
    table.SetRecNo(2900);   // counted back from the rows just shown
    EXPECT_EQ(Codigo(), 29000);
    table.SetRecNo(2700);
    EXPECT_EQ(Codigo(), 27000);
    table.SetRecNo(1500);
    EXPECT_EQ(Codigo(), 15000);
    table.Next();
    EXPECT_EQ(Codigo(), 15010);
    EXPECT_TRUE(table.ReadingKeys());
}

// A bookmark taken on a row whose key is not read yet finds it before, while
// and after the read; a refresh there keeps the row and starts the read anew.
TEST_F(TableKeyReadTest, BookmarksAndRefreshPastTheKeysRead)
{
    table.Open();
    table.SetRecNo(2500);
    const TBookmark mark = table.GetBookmark();
    table.First();
    EXPECT_TRUE(table.BookmarkValid(mark));
    table.GotoBookmark(mark);
    EXPECT_EQ(table.RecNo(), 2500);
    EXPECT_EQ(Codigo(), 25000);

    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO IN (20, 24000)"));
    table.Refresh();
    EXPECT_EQ(table.RecordCount(), kRows - 2);
    EXPECT_EQ(table.RecNo(), 2498);
    EXPECT_EQ(Codigo(), 25000);
    EXPECT_TRUE(table.ReadingKeys());

    ReadSteps(8);
    table.First();
    table.GotoBookmark(mark);
    EXPECT_EQ(table.RecNo(), 2498);
    ReadAllKeys();
    table.First();
    table.GotoBookmark(mark);
    EXPECT_EQ(table.RecNo(), 2498);

    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 25000"));
    table.Refresh();
    EXPECT_FALSE(table.BookmarkValid(mark));
}

// Rows saved or deleted by the table itself while its keys are read: each
// post leaves the cursor on the saved row (as the detail window's bookmark
// finds it), and the keys read at the end agree with the server.
TEST_F(TableKeyReadTest, SavesAndDeletesWhileTheKeysAreRead)
{
    table.Open();
    ReadSteps(2);
    struct Save {
        qint64 codigo;
        int recNo;   // where the row is then
    };
    // before the keys read, among the rows past them, and past the last row
    for (const Save& save : {Save{15, 2}, Save{25005, 2502}, Save{99999, 3003}}) {
        table.Append();
        table.FieldByName(QStringLiteral("CODIGO_LOCALIZACAO"))->SetAsInteger(save.codigo);
        table.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Nova"));
        table.Post();
        EXPECT_EQ(table.RecNo(), save.recNo) << save.codigo;
        EXPECT_EQ(Codigo(), save.codigo);
        const TBookmark mark = table.GetBookmark();
        table.First();
        table.GotoBookmark(mark);
        EXPECT_EQ(table.RecNo(), save.recNo) << save.codigo;
    }
    EXPECT_EQ(table.RecordCount(), kRows + 3);

    // a change of key moves the row from past the keys read to before them
    table.SetRecNo(2800);
    const qint64 moved = Codigo();
    table.Edit();
    table.FieldByName(QStringLiteral("CODIGO_LOCALIZACAO"))->SetAsInteger(25);
    table.Post();
    EXPECT_EQ(table.RecNo(), 4);   // after 10, 15 and 20
    EXPECT_EQ(Codigo(), 25);

    // a plain change past the keys read stays where it is
    table.SetRecNo(2000);
    const qint64 kept = Codigo();
    table.Edit();
    table.FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QStringLiteral("Mudou"));
    table.Post();
    EXPECT_EQ(table.RecNo(), 2000);
    EXPECT_EQ(Codigo(), kept);
    EXPECT_EQ(DescricaoAt(1999), QStringLiteral("Mudou"));

    table.SetRecNo(2900);
    const qint64 next = CodigoAt(2900);
    table.Delete();
    EXPECT_EQ(table.RecNo(), 2900);
    EXPECT_EQ(Codigo(), next);
    table.SetRecNo(5);
    table.Delete();

    EXPECT_EQ(table.RecordCount(), kRows + 1);
    ReadAllKeys();
    ExpectRowsAsOnServer();
    EXPECT_EQ(server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = %1").arg(moved)).toInt(), 0);
}

// Another connection adds and removes rows past the keys read: once every key
// is read the count and rows are the server's, and the grid is told.
TEST_F(TableKeyReadTest, RowsAnotherConnectionChangesWhileTheKeysAreRead)
{
    table.Open();
    ReadSteps(3);
    table.SetRecNo(2990);
    server.Exec(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (25005, 'Outra'), (25015, 'Outra')"));
    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO IN (10000, 10010, 10020, 29990)"));
    QSignalSpy changed(&table, &TDataSet::dataChanged);
    ReadAllKeys();
    EXPECT_EQ(changed.count(), 1);
    ExpectRowsAsOnServer();
    EXPECT_EQ(table.RecNo(), 2990);
    table.Last();
    EXPECT_EQ(table.RecNo(), kRows - 2);
    EXPECT_EQ(Codigo(), 30000);
}

// A key of two columns (text, then a number): rows read by their keys, by
// their position past the keys read, and after every key is read are the same.
TEST_F(TableKeyReadTest, ATwoColumnKeyShowsTheSameRowsWhateverKeysAreRead)
{
    server.Exec(QStringLiteral("CREATE TABLE ZEPRA_FRO.POSICAO_PNEU (VEICULO VARCHAR2(10) NOT NULL, POSICAO NUMBER(2) NOT NULL, "
                               "DESCRICAO VARCHAR2(30), PRIMARY KEY (VEICULO, POSICAO))"));
    // inserted out of key order: positions 5 down to 0 of each vehicle
    server.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
                               "INSERT INTO ZEPRA_FRO.POSICAO_PNEU SELECT printf('V%03d', i / 6), 5 - i % 6, 'P' || i FROM n"));
    TTable pairs;
    pairs.SetDatabaseName(QStringLiteral("Data_Base"));
    pairs.SetTableName(QStringLiteral("ZEPRA_FRO.POSICAO_PNEU"));
    pairs.SetKeyReadStep(40);
    pairs.Open();
    const auto expected = [](int row) {
        return QStringList({QStringLiteral("V%1").arg(row / 6, 3, 10, QLatin1Char('0')), QString::number(row % 6),
                            QStringLiteral("P%1").arg(row / 6 * 6 + 5 - row % 6)});
    };
    const auto shown = [&](int row) { return QStringList({pairs.TextAt(row, 0), pairs.TextAt(row, 1), pairs.TextAt(row, 2)}); };
    EXPECT_EQ(pairs.RecordCount(), 600);
    for (int steps : {0, 3, 1000}) {
        for (int i = 0; i < steps && pairs.ReadingKeys(); ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (int row : {0, 5, 6, 255, 256, 257, 300, 431, 599})
            EXPECT_EQ(shown(row), expected(row)) << "row " << row << " after " << steps << " steps";
    }
    EXPECT_FALSE(pairs.ReadingKeys());
    pairs.SetRecNo(433);
    EXPECT_EQ(pairs.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), expected(432).last());
}
