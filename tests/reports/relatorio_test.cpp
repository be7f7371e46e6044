/*
 * Prepares the default report template and the location register against a demo server, and checks
 * where each element lands in millimetres, which texts, fonts and alignments it carries, how rows
 * split over pages, how the stored logo is read and what printing does. ExpectPlaces compares
 * prepared page items with tables of expected rectangles and skips fields left as NaN. PdfPrinter
 * sends printing to a file, which pdftotext and pdfinfo then read back. Every fixture is a
 * ReportServerTest, whose ReplaceLocations and SetLogo rewrite server rows before a report is
 * built.
 */
#include "framework/U_Relatorio_Default.h"
#include "location/U_Relatorio_Localizacao.h"
#include "platform/base/exception.h"
#include "platform/report/printers.h"
#include "platform/report/textmetrics.h"
#include "tests/reports/reportserver.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Applied to every coordinate compared against prepared pages; checks against the printed PDF use
// a looser 0.5 mm.
constexpr double kTolerance = 0.05;   // millimetres
// NaN marks a field left unchecked; callers test it with std::isnan, because NaN never compares
// equal, not even to itself.
constexpr double kNone = NAN;         // not stated for that element

// One row of an expected-place table. right defaults to kNone, so most rows give only left, top,
// width and height, while items pinned to the right edge pass 200, the 210 mm page less its 10 mm
// margin.
struct Expected {
    const char* name;
    double left;
    double top;
    double width;
    double height;
    double right = kNone;   // for elements kept to the band's right edge
};

// Finds each named item and checks only its stated coordinates. A missing name ends this helper
// through ASSERT, so the rest of the table goes unchecked while the test goes on. For example,
// QRLabel1 in the default report is checked only for top 15.3, height 6.4 and right 200.
void ExpectPlaces(const ReportPage& page, std::initializer_list<Expected> table)
{
    for (const Expected& e : table) {
        const PageItem* item = page.Find(e.name);
        ASSERT_NE(item, nullptr) << e.name;
        const QRectF& r = item->rect;
        if (!std::isnan(e.left)) { EXPECT_NEAR(r.left(), e.left, kTolerance) << e.name << " left"; }
        if (!std::isnan(e.top)) { EXPECT_NEAR(r.top(), e.top, kTolerance) << e.name << " top"; }
        if (!std::isnan(e.width)) { EXPECT_NEAR(r.width(), e.width, kTolerance) << e.name << " width"; }
        if (!std::isnan(e.height)) { EXPECT_NEAR(r.height(), e.height, kTolerance) << e.name << " height"; }
        if (!std::isnan(e.right)) { EXPECT_NEAR(r.right(), e.right, kTolerance) << e.name << " right"; }
    }
}

// Encodes a 24×8 image of one colour as BMP bytes, so the logo tests can check the top-left
// pixel's colour once the report has decoded it.
QByteArray Bitmap(QColor colour)
{
    QImage image(24, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Points the PDF printer at a file and hides the system's printers.
class PdfPrinter {
public:
    // Installs an empty system printer list and points the PDF printer's environment variable at
    // path, so Print writes that file instead of going to a real printer.
    explicit PdfPrinter(const QString& path)
    {
        Printers::SetSystemSource([] { return SystemPrinterList{}; });
        qputenv("ZEPRA_PDF_PRINTER", path.toUtf8());
    }
    // Passes nullptr as the printer source and unsets the variable, so the redirection ends with
    // this object's scope.
    ~PdfPrinter()
    {
        Printers::SetSystemSource(nullptr);
        qunsetenv("ZEPRA_PDF_PRINTER");
    }
};

using RelatorioDefault = ReportServerTest;
using RelatorioLocalizacao = ReportServerTest;

// Page coordinates: the 10 mm margins, then the band's top, then the element's place in it.
TEST_F(RelatorioDefault, EveryElementAtItsPlace)
{
    TF_Relatorio_Default relatorio;
    const PreparedReport prepared = relatorio.Prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    EXPECT_EQ(prepared.paperSize, QSizeF(210, 297));
    // Top of the footer band: the page height less the 10 mm bottom margin and 9 mm, giving 278
    // mm.
    const double footer = 297 - 10 - 9.0;
    // Each value is the 10 mm margin plus the item's offset in its band. QRShape1 and QRShape2
    // start left of the margin, at 9.2 and 8.7 mm, and right-pinned items give 200 as their right
    // edge instead of a left.
    ExpectPlaces(prepared.pages[0], {
        {"QRImage1", 10.5, 10.5, 38.6, 12.4},
        {"QRLabel1", kNone, 10 + 5.3, kNone, 6.4, 200},
        {"QRShape1", 10 - 0.8, 10 + 13.0, 197.4, 1.3},
        {"QRShape2", 10 - 1.3, footer - 0.3, 197.4, kNone},
        {"QRLabel4", 10.5, footer + 1.1, kNone, 4.5},
        {"QRLabel5", 10 + 112.4, footer + 1.1, kNone, 4.5},
        {"QRSysData1", 10 + 128.1, footer + 1.1, 31.8, 4.5},
        {"QRLabel6", 10 + 167.2, footer + 1.1, kNone, 4.5},
        {"QRSysData2", kNone, footer + 1.1, 7.9, 4.5, 200},
    });
    const ReportPage& page = prepared.pages[0];
    EXPECT_EQ(page.Find("QRLabel1")->text, "Título do Relatório");
    EXPECT_EQ(page.Find("QRLabel1")->font.family(), "Tahoma");
    EXPECT_EQ(page.Find("QRLabel1")->font.pointSizeF(), 14);
    EXPECT_EQ(page.Find("QRLabel4")->text, "ZEPRA - Sistemas Corporativos");
    EXPECT_EQ(page.Find("QRLabel5")->text, "Emissão:");
    EXPECT_EQ(page.Find("QRLabel6")->text, "Página:");
    EXPECT_EQ(page.Find("QRSysData2")->text, "1");
    // Right-aligned so the page number ends at 200 whatever its digit count.
    EXPECT_EQ(page.Find("QRSysData2")->alignment, Qt::AlignRight);
    EXPECT_EQ(page.Find("QRLabel5")->font.family(), "Arial");
    EXPECT_EQ(page.Find("QRLabel5")->font.pointSizeF(), 10);
}

TEST_F(RelatorioDefault, TheFooterTellsTheMomentOfPrinting)
{
    // Fixes the clock so the footer's date and time are predictable; the invalid QDateTime set
    // right after Prepare hands the clock back before the check.
    Clock::SetFixed(QDateTime(QDate(2025, 1, 31), QTime(8, 5, 0)));
    TF_Relatorio_Default relatorio;
    const PreparedReport prepared = relatorio.Prepare();
    Clock::SetFixed(QDateTime());
    // Expects day/month/year with a 24-hour time including seconds.
    EXPECT_EQ(prepared.pages.value(0).Find("QRSysData1")->text, "31/01/2025 08:05:00");
}

TEST_F(RelatorioLocalizacao, EveryElementAtItsPlace)
{
    // Two rows, codes 1 and 2, are enough to check the spacing between consecutive detail lines.
    ReplaceLocations(2);
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    const PreparedReport prepared = relatorio.Prepare();
    ASSERT_EQ(prepared.pages.size(), 1);
    // columns is the top of the column-heading band under the 12.96 mm page header, 22.96 mm.
    // detail is the first row's top, 10.58 mm lower, at 33.54. footer is 297 − 10 − 14.02 = 272.98
    // mm.
    const double columns = 10 + 12.96;
    const double detail = columns + 10.58;
    const double footer = 297 - 10 - 14.02;
    // Many sizes stay kNone because label sizes follow font measurement. QRSysData2 is checked at
    // both left 192.07 and right 200, which matches its 7.9 mm width.
    ExpectPlaces(prepared.pages[0], {
        {"QRImage1", 10.5, 10.5, 38.6, 12.17},
        {"QRLabel1", kNone, 10 + 5.3, kNone, kNone, 200},
        {"QRShape1", 10 - 0.8, 10 + 11.38, 197.4, 1.3},
        {"QRShape3", 10, columns + 3.44, 189.97, 0.79},
        {"QRLabel2", 10 + 0.79, columns + 4.76, kNone, kNone},
        {"QRLabel3", 10 + 12.70, columns + 4.76, kNone, kNone},
        {"QRShape4", 10, columns + 9.26, 189.97, 0.79},
        {"QRDBText1", 10 + 0.26, detail, 10.85, kNone},
        {"QRDBText2", 10 + 13.76, detail, kNone, kNone},
        {"QRShape2", 10 - 1.3, footer - 0.3, 197.4, kNone},
        {"QRLabel4", 10 - 0.53, footer + 1.1, kNone, 4.5},
        {"QRLabel5", 10 + 120.2, footer + 1.1, kNone, 4.5},
        {"QRSysData1", 10 + 135.7, footer + 1.1, 32.4, 4.5},
        {"QRLabel6", 10 + 169.1, footer + 1.1, kNone, 4.5},
        {"QRSysData2", 10 + 182.07, footer + 1.1, 7.9, 4.5, 200},
    });

    const ReportPage& page = prepared.pages[0];
    EXPECT_EQ(page.Find("QRLabel1")->text, "Relatório Localização Agregados  ");
    EXPECT_EQ(page.Find("QRLabel2")->text, "Código");
    EXPECT_EQ(page.Find("QRLabel3")->text, "Descrição");
    EXPECT_EQ(page.Find("QRLabel4")->text, "ZEPRA - Sistemas Corporativos");
    EXPECT_EQ(page.Find("QRShape3")->lineStyle, Qt::DotLine);
    EXPECT_EQ(page.Find("QRShape4")->lineStyle, Qt::DotLine);
    EXPECT_EQ(page.Find("QRDBText1")->alignment, Qt::AlignRight);

    // One detail line per row, one under the other.
    const QList<const PageItem*> codes = page.FindAll("QRDBText1");
    const QList<const PageItem*> descriptions = page.FindAll("QRDBText2");
    ASSERT_EQ(codes.size(), 2);
    ASSERT_EQ(descriptions.size(), 2);
    EXPECT_EQ(codes[0]->text, "1");
    EXPECT_EQ(descriptions[0]->text, "Localização 1");
    // Each detail row is 5.03 mm high, so the second code's top is 33.54 + 5.03 = 38.57 mm.
    EXPECT_NEAR(codes[1]->rect.top(), detail + 5.03, kTolerance);
    EXPECT_EQ(codes[1]->text, "2");
}

// The footer's texts, measured in their font, stand a blank apart from the
// left edge of "Emissão:" to a page number of four digits at the right edge.
TEST_F(RelatorioLocalizacao, TheFooterReadsCleanlyUpToPageNineThousandNineHundredAndNinetyNine)
{
    // A single row is enough, since only the footer's texts are measured.
    ReplaceLocations(1);
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    const ReportPage page = relatorio.Prepare().pages.value(0);
    // Widths come from the report's Font. blank is the width of one space, the least gap required
    // between neighbouring footer texts.
    const TextMetrics metrics(relatorio.Font);
    const double blank = metrics.Width(" ");
    struct Drawn {
        const char* name;
        QString text;
    };
    // The widest text each item has to show: a date-time in the fixed format and a four-digit page
    // number.
    const Drawn footer[] = {
        {"QRLabel5", "Emissão:"}, {"QRSysData1", "00/00/0000 00:00:00"}, {"QRLabel6", "Página:"}, {"QRSysData2", "9999"}};
    double end = 0;   // where the text on the left ends
    for (const Drawn& d : footer) {
        const PageItem* item = page.Find(d.name);
        ASSERT_NE(item, nullptr) << d.name;
        const double width = metrics.Width(d.text);
        EXPECT_LE(width, item->rect.width() + kTolerance) << d.name << " holds " << d.text.toStdString();
        // Where the text really starts: right-aligned items draw from their right edge less the
        // text width, and the others from the rect's left. For "9999" of width w ending at 200,
        // left is 200 − w.
        const double left = item->alignment & Qt::AlignRight ? item->rect.right() - width : item->rect.left();
        // Each text has to start at least one blank past where the previous one ended; end starts
        // at 0, so the first item is measured from the page edge.
        EXPECT_GE(left, end + blank - kTolerance) << d.name << " stands clear of the text on its left";
        end = left + width;
    }
    // After the loop, end is the right edge of the page number text, and it has to reach the
    // band's right edge.
    EXPECT_NEAR(end, 200, kTolerance) << "the page number ends at the band's right edge";
}

TEST_F(RelatorioLocalizacao, CodesOfAnyLengthStayRightJustifiedInTheirColumn)
{
    // Empties the register, then inserts codes of 1, 4 and 7 digits directly; Refresh lets the
    // open table see the new rows.
    ReplaceLocations(0);
    for (const int codigo : {7, 4321, 9876543})
        Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (:c, 'X')", {{"c", codigo}});
    TB_Localizacao.Refresh();
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    const ReportPage page = relatorio.Prepare().pages.value(0);
    QStringList texts;
    for (const PageItem* code : page.FindAll("QRDBText1")) {
        texts << code->text;
        // 10.26 is the margin plus the 0.26 mm offset; the rect stays the same for every code
        // length, and only the text moves inside it.
        EXPECT_NEAR(code->rect.left(), 10.26, kTolerance);
        EXPECT_NEAR(code->rect.width(), 10.85, kTolerance);
        EXPECT_EQ(code->alignment, Qt::AlignRight);
    }
    // A code wider than its column is printed whole, running over to the left.
    EXPECT_EQ(texts, QStringList({"7", "4321", "9876543"}));
    // 10 + 13.76, the description column's left edge.
    for (const PageItem* description : page.FindAll("QRDBText2"))
        EXPECT_NEAR(description->rect.left(), 23.76, kTolerance);
}

// 47 rows fit on a page: 100 rows make three.
TEST_F(RelatorioLocalizacao, ThreePagesFetchTheLogoOnceAndCarryHeaderAndFooter)
{
    // At 47 rows a page, 100 rows split 47, 47 and 6.
    ReplaceLocations(100);
    const QByteArray logo = Bitmap(Qt::red);
    SetLogo(logo);
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    // Once the first row is out the stored logo goes away: a header that
    // fetched it again would come out empty.
    relatorio.QRBand3->BeforePrint = [this, first = true](bool&) mutable {
        // std::exchange returns true only on the first call and leaves first false, so the logo is
        // cleared exactly once; the bool& argument goes unused.
        if (std::exchange(first, false))
            SetLogo(QVariant());
    };

    const PreparedReport prepared = relatorio.Prepare();
    ASSERT_EQ(prepared.pages.size(), 3);
    int rows = 0;
    for (int i = 0; i < 3; ++i) {
        const ReportPage& page = prepared.pages[i];
        ASSERT_NE(page.Find("QRImage1"), nullptr) << "page " << i + 1;
        // A red pixel on pages two and three shows that the image read before the logo was cleared
        // is reused.
        EXPECT_EQ(page.Find("QRImage1")->image.pixelColor(0, 0), QColor(Qt::red)) << "page " << i + 1;
        EXPECT_NE(page.Find("QRLabel1"), nullptr) << "page " << i + 1;
        EXPECT_NE(page.Find("QRLabel2"), nullptr) << "page " << i + 1;
        EXPECT_NE(page.Find("QRLabel4"), nullptr) << "page " << i + 1;
        EXPECT_EQ(page.Find("QRSysData2")->text, QString::number(i + 1));
        rows += page.FindAll("QRDBText1").size();
        // Nothing runs into the footer.
        for (const PageItem* code : page.FindAll("QRDBText2"))
            EXPECT_LE(code->rect.top() + 5.03, 297 - 10 - 14.02 + 1e-6);
    }
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(prepared.pages[2].FindAll("QRDBText1").last()->text, "100");
    // Tag reads 1 here, against 0 in the test below, where the logo is disabled.
    EXPECT_EQ(relatorio.QRImage1->Tag, 1);
}

TEST_F(RelatorioLocalizacao, LogosThatCannotBeShownLeaveAnEmptyBoxWithoutAMessage)
{
    // Builds an 8-byte prefix with two bytes set to 1 and the rest zero, then overwrites bytes 4
    // to 7 with the bitmap's length in host byte order, and puts the bitmap after it.
    QByteArray header(8, '\0');
    header[0] = 1;
    header[3] = 1;
    const QByteArray bitmap = Bitmap(Qt::blue);
    QByteArray withHeader = header + bitmap;
    const quint32 size = bitmap.size();
    std::memcpy(withHeader.data() + 4, &size, 4);

    const struct {
        const char* what;
        QVariant content;
        bool shown;
    } cases[] = {
        {"a bitmap", bitmap, true},
        {"a bitmap behind the 8-byte header", withHeader, true},
        {"no logo", QVariant(), false},
        {"not a bitmap", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), false},
        {"shorter than 8 bytes", QByteArray("BM\x06\x00", 4), false},
        {"a bitmap cut in half", bitmap.left(bitmap.size() / 2), false},
    };
    // Each case stores the logo and prepares a fresh report; shown says whether the image item
    // carries a decoded image. An item must appear in every case, even when it has no image.
    for (const auto& c : cases) {
        SetLogo(c.content);
        TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
        const ReportPage page = relatorio.Prepare().pages.value(0);
        const PageItem* image = page.Find("QRImage1");
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(!image->image.isNull(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(image->image.pixelColor(0, 0), QColor(Qt::blue)) << c.what;
        }
        // A modal widget would mean a message had popped up while the logo was being loaded.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}

TEST_F(RelatorioLocalizacao, ADisabledLogoIsNeitherFetchedNorPrinted)
{
    SetLogo(Bitmap(Qt::red));
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    // Disabled before Prepare, the image leaves no item on the page and Tag stays 0.
    relatorio.QRImage1->Enabled = false;
    const ReportPage page = relatorio.Prepare().pages.value(0);
    EXPECT_EQ(page.Find("QRImage1"), nullptr);
    EXPECT_EQ(relatorio.QRImage1->Tag, 0);
}

TEST_F(RelatorioLocalizacao, AnEmptyRegisterPrintsNothing)
{
    ReplaceLocations(0);
    const QString path = dir.filePath("vazio.pdf");
    PdfPrinter printer(path);
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    EXPECT_TRUE(relatorio.Prepare().pages.isEmpty());
    // With no rows Prepare gives no pages, and Print must create no file at all.
    relatorio.Print();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(RelatorioLocalizacao, PrintingLeavesTheTableOnTheRowItWasOn)
{
    ReplaceLocations(5);
    // Given the numbering from ReplaceLocations, row 2 holds code 2, which both checks after
    // printing rely on.
    TB_Localizacao.SetRecNo(2);
    PdfPrinter printer(dir.filePath("listagem.pdf"));
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    relatorio.Print();
    EXPECT_TRUE(QFile::exists(dir.filePath("listagem.pdf")));
    EXPECT_EQ(TB_Localizacao.RecNo(), 2);
    EXPECT_EQ(TB_Localizacao.FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 2);
}

TEST_F(RelatorioLocalizacao, PrinterTroubleReachesTheCaller)
{
    // Clears the PDF redirection so Print goes through the system printer list. A list holding
    // "Sala" and an empty entry, and then an empty list, must each make Print throw Exception.
    qunsetenv("ZEPRA_PDF_PRINTER");
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    Printers::SetSystemSource([] { return SystemPrinterList{{"Sala"}, {}}; });
    EXPECT_THROW(relatorio.Print(), Exception);
    Printers::SetSystemSource([] { return SystemPrinterList{}; });
    EXPECT_THROW(relatorio.Print(), Exception) << "no printer at all";
    // Passing nullptr ends the override, so later tests are unaffected.
    Printers::SetSystemSource(nullptr);
}

// The box is converted from PDF points to millimetres so it compares directly with layout
// coordinates.
struct PdfWord {
    QString text;
    QRectF box;   // millimetres
};

// The words of a PDF's first page with their boxes, as poppler reads them.
QList<PdfWord> FirstPageWords(const QString& pdf)
{
    QProcess pdftotext;
    // -bbox writes HTML with one box per word, -f 1 -l 1 limits it to the first page, and "-"
    // sends it to standard output.
    pdftotext.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // A timeout is recorded as a failure, but parsing goes on with whatever was read.
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Captures xMin, yMin, xMax, yMax and the word's text; being static, it is compiled once.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // 25.4 mm per inch over 72 points per inch is about 0.3528 mm a point, so a yMin of 42.5 pt
    // comes to about 15.0 mm.
    constexpr double mmPerPoint = 25.4 / 72;
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << PdfWord{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * mmPerPoint,
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint)};
    }
    return words;
}

int PdfPageCount(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {pdf});
    pdfinfo.waitForFinished(30000);
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    // Gives -1 when pdfinfo fails or prints no Pages line, so the count check fails instead of
    // crashing.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The demo register on paper, read back from the PDF. Expected places come
// from the layout in millimetres: left or right edge and top of each text.
TEST_F(RelatorioLocalizacao, PrintsToPdfWithEveryTextInPlace)
{
    const QString path = dir.filePath("listagem.pdf");
    PdfPrinter printer(path);
    TF_Relatorio_Localizacao relatorio(&TB_Localizacao);
    // With two copies the PDF is expected to have two pages.
    relatorio.Copies = 2;
    relatorio.Print();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(PdfPageCount(path), 2);

    const QList<PdfWord> words = FirstPageWords(path);
    // Matches the first word that starts with text, so a word with trailing characters still
    // counts; a missing word is recorded as a failure and skipped.
    auto find = [&](const QString& text) -> const PdfWord* {
        for (const PdfWord& w : words)
            if (w.text.startsWith(text))
                return &w;
        ADD_FAILURE() << "no word " << text.toStdString();
        return nullptr;
    };
    const double columns = 10 + 12.96, detail = columns + 10.58, footer = 297 - 10 - 14.02;
    // The title ends two blanks (14-point sans, 2.74 mm) before the right edge.
    const struct {
        const char* word;
        // kNone skips a left or right check, while top is always checked. The code "1" has its
        // right edge at 10 + 0.26 + 10.85 = 21.11, since codes are right-aligned, and "Página:"
        // ends at 191.06.
        double left, right, top;
    } expected[] = {
        {"Relatório", kNone, kNone, 10 + 5.3},
        {"Agregados", kNone, 200 - 2.74, 10 + 5.3},
        {"Código", 10 + 0.79, kNone, columns + 4.76},
        {"Descrição", 10 + 12.70, kNone, columns + 4.76},
        {"1", kNone, 10 + 0.26 + 10.85, detail},
        {"Almoxarifado", 10 + 13.76, kNone, detail},
        {"ZEPRA", 10 - 0.53, kNone, footer + 1.1},
        {"Emissão:", 10 + 120.2, kNone, footer + 1.1},
        {"Página:", 10 + 169.1, 10 + 169.1 + 11.96, footer + 1.1},
    };
    for (const auto& e : expected) {
        const PdfWord* w = find(e.word);
        if (!w)
            continue;
        // Against word boxes read from the PDF the tolerance is 0.5 mm instead of kTolerance.
        if (!std::isnan(e.left)) { EXPECT_NEAR(w->box.left(), e.left, 0.5) << e.word; }
        if (!std::isnan(e.right)) { EXPECT_NEAR(w->box.right(), e.right, 0.5) << e.word; }
        EXPECT_NEAR(w->box.top(), e.top, 0.5) << e.word;
    }
    // The page number reads as a word of its own, after "Página:", at the right edge.
    const auto pageNumber = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        // The top at footer + 1.1 = 274.08 tells the page number apart from the detail code "1" at
        // 33.54, which find would have matched first.
        return w.text == "1" && std::abs(w.box.top() - (footer + 1.1)) < 0.5;
    });
    ASSERT_NE(pageNumber, words.end()) << "no page number of its own";
    EXPECT_NEAR(pageNumber->box.right(), 200, 0.5);

    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // The trailing \n makes the pattern match the whole document title.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(Title:\s+Localização de Pneus\n)")).match(info).hasMatch()) << info.toStdString();
}

}
