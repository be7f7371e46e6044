/*
 * Checks how Report::Prepare lays out a report. It covers where bands and elements land on the
 * page in millimetres from the paper edge, and how wrapped text breaks and stretches its band. It
 * also covers what system data prints, how BeforePrint reactions suppress a report or a band and
 * pass on their exceptions, and which installed fonts stand in for common system fonts.
 * SmallReport builds a four-band report with unequal margins. Each test adds elements, calls
 * Prepare, finds the laid-out PageItems by name on the first page, and compares their rectangles
 * within kTolerance.
 */
#include "platform/base/datetime.h"
#include "platform/base/exception.h"
#include "platform/report/report.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The tolerance absorbs floating-point rounding in sums such as 8 + 20 + 4.76.
constexpr double kTolerance = 0.01;

// ASSERT_NE returns only from this helper, so the calling test goes on. Every failure carries the
// item's name so the wrong element can be told apart.
void ExpectRect(const PageItem* item, double left, double top, double width, double height)
{
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rect.left(), left, kTolerance) << item->name.toStdString();
    EXPECT_NEAR(item->rect.top(), top, kTolerance) << item->name.toStdString();
    EXPECT_NEAR(item->rect.width(), width, kTolerance) << item->name.toStdString();
    EXPECT_NEAR(item->rect.height(), height, kTolerance) << item->name.toStdString();
}

// A report without a dataset prints its detail band once: enough to check
// where bands and elements land. Margins differ on every side on purpose.
struct SmallReport {
    // The report is declared before the band pointers because members are initialized in
    // declaration order, and each band is created with &report as its parent.
    Report report;
    ReportBand* header = new ReportBand(&report, BandKind::PageHeader, "header");
    ReportBand* columns = new ReportBand(&report, BandKind::ColumnHeader, "columns");
    ReportBand* detail = new ReportBand(&report, BandKind::Detail, "detail");
    ReportBand* footer = new ReportBand(&report, BandKind::PageFooter, "footer");

    SmallReport()
    {
        // The margins are left 12, top 8, right 10 and bottom 15. On 210 mm paper that leaves
        // bands 188 wide, running from x = 12 to x = 200. The header starts at y = 8, the column
        // header at 28, the detail band at 38, and the footer at 297 − 15 − 9 = 273.
        report.Margins = QMarginsF(12, 8, 10, 15);   // band width 188
        header->Height = 20;
        columns->Height = 10;
        detail->Height = 6;
        footer->Height = 9;
    }

    template <typename T>
    T* Add(ReportBand* band, const QString& name, double left, double top, double width, double height)
    {
        // Left and Top are relative to the band. Prepare adds the band's page position to them.
        auto* element = new T(band, name);
        element->Left = left;
        element->Top = top;
        element->Width = width;
        element->Height = height;
        return element;
    }

    // Labels default to a 30 × 5 mm box.
    ReportLabel* Label(ReportBand* band, const QString& name, const QString& caption, double left, double top,
                       double width = 30, double height = 5)
    {
        auto* label = Add<ReportLabel>(band, name, left, top, width, height);
        label->Caption = caption;
        return label;
    }
};

TEST(ReportLayout, PlacesBandsAndElementsInMillimetresFromThePaperEdge)
{
    SmallReport r;
    r.Label(r.header, "fixed", "Fixo", 5, 3, 30, 5);
    // The width is 0 because AutoSize measures the caption, and AlignToBandRight then puts the
    // right edge on the band's right side at x = 200.
    auto* right = r.Label(r.header, "right", "Título  ", 0, 4, 0, 6);
    right->AutoSize = true;
    right->AlignToBandRight = true;
    right->Alignment = Qt::AlignRight;
    r.Add<ReportImage>(r.header, "logo", 0.5, 0.5, 38.6, 12.4);
    // A negative left and a width past the band's 188 mm are kept as given: the rule starts at 12
    // − 0.8 = 11.2.
    auto* rule = r.Add<ReportLine>(r.header, "rule", -0.8, 13, 197.4, 1.3);
    rule->Style = Qt::DotLine;
    r.Label(r.columns, "caption", "Código", 0.79, 4.76);
    r.Label(r.detail, "cell", "42", 1, 0.5);
    auto* page = r.Add<ReportSysData>(r.footer, "page", 0, 1.1, 7.9, 4.5);
    page->Kind = SystemDataKind::PageNumber;
    page->AlignToBandRight = true;

    const PreparedReport prepared = r.report.Prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    // No paper size is set, and the result is 210 × 297.
    EXPECT_EQ(prepared.paperSize, QSizeF(210, 297));
    const ReportPage& p = prepared.pages[0];

    // The box is shifted by the margins: 12 + 5 = 17 and 8 + 3 = 11.
    ExpectRect(p.Find("fixed"), 17, 11, 30, 5);
    ExpectRect(p.Find("logo"), 12.5, 8.5, 38.6, 12.4);
    ExpectRect(p.Find("rule"), 11.2, 21, 197.4, 1.3);
    EXPECT_EQ(p.Find("rule")->lineStyle, Qt::DotLine);
    ExpectRect(p.Find("caption"), 12.79, 8 + 20 + 4.76, 30, 5);
    ExpectRect(p.Find("cell"), 13, 8 + 20 + 10 + 0.5, 30, 5);
    // The footer sits on the bottom margin; the page number keeps to the band's right edge.
    ExpectRect(p.Find("page"), 200 - 7.9, 297 - 15 - 9 + 1.1, 7.9, 4.5);
    EXPECT_EQ(p.Find("page")->text, "1");

    const PageItem* title = p.Find("right");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->rect.right(), 200, kTolerance);
    EXPECT_GT(title->rect.width(), 10);
    EXPECT_EQ(title->text, "Título  ");   // the trailing blanks are part of the title
}

TEST(ReportLayout, WrappedTextBreaksAtWordsAndStretchesItsBand)
{
    const QString text = "Uma descrição bastante longa, que não cabe em uma única linha de quarenta milímetros "
                         "e por isso segue por várias linhas, esticando a faixa em que está";
    SmallReport r;
    // The memo may grow. Its 4 mm height is only where the box starts.
    auto* memo = r.Label(r.header, "memo", text, 2, 3, 40, 4);
    memo->WordWrap = true;
    memo->Stretch = true;
    // This copy wraps but may not stretch, and its 4.5 mm box holds a single line.
    auto* clipped = r.Label(r.header, "clipped", text, 100, 3, 40, 4.5);
    clipped->WordWrap = true;
    r.Label(r.columns, "caption", "Código", 0, 0);

    const ReportPage page = r.report.Prepare().pages.value(0);
    const PageItem* item = page.Find("memo");
    ASSERT_NE(item, nullptr);
    const QStringList lines = item->text.split('\n');
    ASSERT_GT(lines.size(), 2);
    // Joining the lines with single spaces gives back the text, so each break replaced one blank.
    EXPECT_EQ(lines.join(' '), text);   // broken between words, nothing lost
    TextMetrics metrics(item->font);
    for (const QString& line : lines)
        EXPECT_LE(metrics.Width(line), 40.0) << line.toStdString();
    // A stretched box is as tall as its lines, one lineHeight each.
    EXPECT_NEAR(item->rect.height(), lines.size() * item->lineHeight, kTolerance);

    // The stretched header pushes the column header down.
    const double headerBottom = std::max(8 + 3 + item->rect.height(), 8.0 + 20);
    ASSERT_GT(headerBottom, 28.0);
    EXPECT_NEAR(page.Find("caption")->rect.top(), headerBottom, kTolerance);

    // A wrapped text that may not stretch keeps its box and the lines that fit.
    EXPECT_NEAR(page.Find("clipped")->rect.height(), 4.5, kTolerance);
    // The clipped box keeps the first line of the same breaking that the memo got.
    EXPECT_EQ(page.Find("clipped")->text, lines.first());
}

TEST(ReportLayout, AWordWiderThanItsBoxIsBrokenOnlyWhereNothingIsLost)
{
    // Twenty digits with no blank cannot fit in 10 mm.
    const QString word = "98765432109876543210";
    SmallReport r;
    auto* stretching = r.Label(r.header, "stretching", word, 0, 0, 10, 4);
    stretching->WordWrap = true;
    stretching->Stretch = true;
    auto* fixed = r.Label(r.header, "fixed", word, 50, 0, 10, 4.5);
    fixed->WordWrap = true;
    fixed->Alignment = Qt::AlignRight;

    const ReportPage page = r.report.Prepare().pages.value(0);
    const QStringList pieces = page.Find("stretching")->text.split('\n');
    EXPECT_GT(pieces.size(), 1);
    // The pieces are joined with nothing between them, because a break inside a word adds no
    // character.
    EXPECT_EQ(pieces.join(""), word);
    // Without Stretch, breaking would hide digits, so the word stays whole on one line.
    EXPECT_EQ(page.Find("fixed")->text, word);   // runs over its box instead of losing digits
}

TEST(ReportLayout, LineBreaksInTheTextStartNewLines)
{
    SmallReport r;
    // The CR LF pair becomes a single \n in the printed text.
    auto* stretching = r.Label(r.header, "stretching", "primeira\r\nsegunda", 0, 0, 0, 4);
    stretching->AutoSize = true;
    stretching->Stretch = true;
    r.Label(r.header, "fixed", "primeira\nsegunda", 50, 0, 30, 4.5);

    const ReportPage page = r.report.Prepare().pages.value(0);
    EXPECT_EQ(page.Find("stretching")->text, "primeira\nsegunda");
    const TextMetrics metrics(page.Find("stretching")->font);
    // AutoSize makes the box as wide as the wider of the two lines.
    EXPECT_NEAR(page.Find("stretching")->rect.width(), std::max(metrics.Width("primeira"), metrics.Width("segunda")), kTolerance);
    // A box that neither stretches nor auto-sizes keeps only the first line.
    EXPECT_EQ(page.Find("fixed")->text, "primeira");
}

TEST(ReportLayout, SystemDataTellsTheMomentOfPrintingAndThePage)
{
    // Fixes the clock so the date and time texts are predictable. Dates print day first.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    SmallReport r;
    const struct {
        const char* name;
        SystemDataKind kind;
        QString expected;
    } cases[] = {
        {"date", SystemDataKind::Date, "05/03/2024"},
        {"moment", SystemDataKind::DateTime, "05/03/2024 14:07:09"},
        {"page", SystemDataKind::PageNumber, "1"},
    };
    for (const auto& c : cases)
        r.Add<ReportSysData>(r.footer, c.name, 0, 0, 40, 4.5)->Kind = c.kind;

    const ReportPage page = r.report.Prepare().pages.value(0);
    // The clock is unfixed before the texts are read, so they must already have been filled in by
    // Prepare.
    Clock::SetFixed(QDateTime());
    for (const auto& c : cases) {
        ASSERT_NE(page.Find(c.name), nullptr) << c.name;
        EXPECT_EQ(page.Find(c.name)->text, c.expected) << c.name;
    }
}

TEST(ReportLayout, ReactionsDecideWhatPrintsAndTheirErrorsReachTheCaller)
{
    SmallReport r;
    r.Label(r.header, "title", "Título", 0, 0);
    r.Label(r.columns, "caption", "Código", 0, 0);
    // A report-level BeforePrint that answers false yields no pages at all.
    r.report.BeforePrint = [](bool& print) { print = false; };
    EXPECT_TRUE(r.report.Prepare().pages.isEmpty());

    // A band that declines takes no room: the next band moves up.
    r.report.BeforePrint = nullptr;
    r.header->BeforePrint = [](bool& print) { print = false; };
    const ReportPage page = r.report.Prepare().pages.value(0);
    EXPECT_EQ(page.Find("title"), nullptr);
    ASSERT_NE(page.Find("caption"), nullptr);
    // With the header suppressed, the column header starts right at the top margin.
    EXPECT_NEAR(page.Find("caption")->rect.top(), 8, kTolerance);

    // An exception from either a band's or the report's reaction leaves Prepare unchanged.
    r.header->BeforePrint = [](bool&) { throw Exception("falhou no cabeçalho"); };
    EXPECT_THROW(r.report.Prepare(), Exception);
    r.header->BeforePrint = nullptr;
    r.report.BeforePrint = [](bool&) { throw Exception("falhou no relatório"); };
    EXPECT_THROW(r.report.Prepare(), Exception);
}

TEST(ReportLayout, DisabledElementsVanishAndAnEmptyImageKeepsItsBox)
{
    SmallReport r;
    // A disabled element produces no PageItem.
    r.Label(r.header, "hidden", "Oculto", 0, 0)->Enabled = false;
    r.Add<ReportImage>(r.header, "logo", 0.5, 0.5, 38.6, 12.4);

    const ReportPage page = r.report.Prepare().pages.value(0);
    EXPECT_EQ(page.Find("hidden"), nullptr);
    ASSERT_NE(page.Find("logo"), nullptr);
    // An image element with no picture still gets its PageItem and box, holding a null image.
    EXPECT_TRUE(page.Find("logo")->image.isNull());
}

TEST(ReportFonts, SystemFontsMapOntoInstalledOnes)
{
    // Creating a Report installs the substitutes. The checks below rely on that having happened.
    Report report;   // installs the substitutes
    const struct {
        const char* family;
        const char* resolved;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Tahoma", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(c.family)).family(), c.resolved) << c.family;
}

}
