#include "platform/report/report.h"
#include "tests/reports/reportserver.h"

#include <gtest/gtest.h>

namespace {

// A report over the location register: a 20 mm page header, a detail band
// with the code and a 9 mm page footer.
class ReportWalk : public ReportServerTest {
protected:
    ReportWalk()
    {
        report.DataSet = &TB_Localizacao;
        header->Height = 20;
        new ReportLabel(header, "title");
        detail->Height = 100;
        code->DataField = "CODIGO_LOCALIZACAO";
        footer->Height = 9;
        new ReportLabel(footer, "product");
    }

    static QStringList Codes(const ReportPage& page)
    {
        QStringList codes;
        for (const PageItem* item : page.FindAll("code"))
            codes << item->text;
        return codes;
    }

    Report report;
    ReportBand* header = new ReportBand(&report, BandKind::PageHeader, "header");
    ReportBand* detail = new ReportBand(&report, BandKind::Detail, "detail");
    ReportDataText* code = new ReportDataText(detail, "code");
    ReportBand* footer = new ReportBand(&report, BandKind::PageFooter, "footer");
};

// Two 100 mm details fit under the header: five rows make three pages.
TEST_F(ReportWalk, HeaderAndFooterOptionsDecideTheFirstAndLastPages)
{
    ReplaceLocations(5);
    const struct {
        bool firstPageHeader, lastPageFooter;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        report.FirstPageHeader = c.firstPageHeader;
        report.LastPageFooter = c.lastPageFooter;
        const PreparedReport prepared = report.Prepare();
        const std::string what = "first page header " + std::to_string(c.firstPageHeader) + ", last page footer " +
                                 std::to_string(c.lastPageFooter);
        ASSERT_EQ(prepared.pages.size(), 3) << what;
        EXPECT_EQ(Codes(prepared.pages[0]), QStringList({"1", "2"})) << what;
        EXPECT_EQ(Codes(prepared.pages[2]), QStringList({"5"})) << what;
        EXPECT_EQ(prepared.pages[0].Find("title") != nullptr, c.firstPageHeader) << what;
        EXPECT_NE(prepared.pages[1].Find("title"), nullptr) << what;
        EXPECT_NE(prepared.pages[1].Find("product"), nullptr) << what;
        EXPECT_EQ(prepared.pages[2].Find("product") != nullptr, c.lastPageFooter) << what;
        // Without the header the details start at the top margin.
        EXPECT_NEAR(prepared.pages[0].Find("code")->rect.top(), c.firstPageHeader ? 30 : 10, 0.01) << what;
    }
}

TEST_F(ReportWalk, AnEmptyDatasetPrintsOnlyWhenAskedTo)
{
    ReplaceLocations(0);
    report.PrintIfEmpty = false;
    EXPECT_TRUE(report.Prepare().pages.isEmpty());

    report.PrintIfEmpty = true;
    const PreparedReport prepared = report.Prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    EXPECT_NE(prepared.pages[0].Find("title"), nullptr);
    EXPECT_NE(prepared.pages[0].Find("product"), nullptr);
    EXPECT_EQ(prepared.pages[0].Find("code"), nullptr);
}

// Every row prints, from the first to the last, while the dataset's current
// row stays where it was: whatever follows it (a grid) never sees a move.
TEST_F(ReportWalk, TheWalkReadsEveryRowWithoutMovingTheCurrentOne)
{
    ReplaceLocations(4);
    TB_Localizacao.SetRecNo(3);
    int moves = 0;
    QObject::connect(&TB_Localizacao, &TDataSet::scrolled, [&moves] { ++moves; });
    const PreparedReport prepared = report.Prepare();
    EXPECT_EQ(Codes(prepared.pages[0]) + Codes(prepared.pages[1]), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(TB_Localizacao.RecNo(), 3);
    EXPECT_EQ(TB_Localizacao.FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 3);
    EXPECT_FALSE(TB_Localizacao.Eof());
    EXPECT_EQ(moves, 0);
}

// A record being edited is saved before it prints, as leaving it would save it.
TEST_F(ReportWalk, ARecordBeingEditedIsSavedFirst)
{
    ReplaceLocations(3);
    TB_Localizacao.SetRecNo(2);
    TB_Localizacao.Edit();
    TB_Localizacao.FieldByName("CODIGO_LOCALIZACAO")->SetAsInteger(7);
    const PreparedReport prepared = report.Prepare();
    EXPECT_EQ(TB_Localizacao.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(TB_Localizacao.FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 7);
    QStringList printed;
    for (const ReportPage& page : prepared.pages) printed += Codes(page);
    EXPECT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed.contains("7")) << printed.join(',').toStdString();
    EXPECT_FALSE(printed.contains("2")) << printed.join(',').toStdString();
}

// Descriptions wrapped in a 12 mm memo take several lines each: every row
// starts where the one above ended, and a row that does not fit above the
// footer goes whole to the next page.
TEST_F(ReportWalk, StretchedDetailsFollowEachOtherAndBreakWhole)
{
    ReplaceLocations(30);
    detail->Height = 5;
    auto* memo = new ReportMemo(detail, "memo");
    memo->DataField = "DESCRICAO";
    memo->Left = 20;
    memo->Width = 12;
    const double footerTop = 297 - 10 - 9;

    const PreparedReport prepared = report.Prepare();
    ASSERT_GE(prepared.pages.size(), 2);
    int rows = 0;
    for (const ReportPage& page : prepared.pages) {
        const QList<const PageItem*> memos = page.FindAll("memo");
        const QList<const PageItem*> codes = page.FindAll("code");
        ASSERT_EQ(memos.size(), codes.size());
        for (int i = 0; i < memos.size(); ++i) {
            ++rows;
            EXPECT_GT(memos[i]->text.count('\n'), 0) << memos[i]->text.toStdString();
            EXPECT_LE(memos[i]->rect.bottom(), footerTop + 1e-6);
            if (i > 0) {
                EXPECT_NEAR(codes[i]->rect.top(), memos[i - 1]->rect.bottom(), 0.01);
            }
        }
        EXPECT_NEAR(codes.first()->rect.top(), 30, 0.01);
    }
    EXPECT_EQ(rows, 30);
}

}
