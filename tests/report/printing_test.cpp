/*
 * Checks printer discovery, Report::Print to system and PDF printers, the print dialog and the
 * preview window. PrinterSetup swaps in a fixed list of system printers and sets or clears
 * ZEPRA_PDF_PRINTER for the scope of one case, and undoes both when it is destroyed. The printing
 * tests use TitleReport, a one-page report that counts its BeforePrint runs, and count the pages
 * of written PDFs with the external pdfinfo tool. The dialog and preview tests hand callbacks to
 * modal::Expect before calling Execute or Preview. Each callback acts on one of the modal windows
 * that call opens, in the order they appear.
 */
#include "platform/base/exception.h"
#include "platform/report/printdialog.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "tests/support/modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The printers a test sees: a given list of system printers and, optionally,
// the PDF printer. Restores the real ones afterwards.
class PrinterSetup {
public:
    PrinterSetup(QStringList systemPrinters, QString systemDefault, QString pdfPath = {})
    {
        // [=] copies the list and the default into the lambda, so it stays usable after the
        // constructor returns.
        Printers::SetSystemSource([=] { return SystemPrinterList{systemPrinters, systemDefault}; });
        // An empty path removes the variable, so no PDF printer is offered.
        if (pdfPath.isEmpty())
            qunsetenv("ZEPRA_PDF_PRINTER");
        else
            qputenv("ZEPRA_PDF_PRINTER", pdfPath.toUtf8());
    }
    ~PrinterSetup()
    {
        // A null source, together with removing the variable, puts back the real printers for the
        // next test.
        Printers::SetSystemSource(nullptr);
        qunsetenv("ZEPRA_PDF_PRINTER");
    }
};

int PdfPageCount(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    // Returns −1 when the tool is missing, fails or takes over 30 s, or when its output has no
    // "Pages:" line. A file that was never written then fails the count comparison.
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return -1;
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// One page with a title.
struct TitleReport {
    Report report;
    // A zero count after Print proves that printing stopped before the report was laid out.
    int beforePrintRuns = 0;
    TitleReport()
    {
        // The object name becomes the file name when the PDF printer points at a folder.
        report.setObjectName("Listagem");
        auto* header = new ReportBand(&report, BandKind::PageHeader, "header");
        header->Height = 20;
        auto* title = new ReportLabel(header, "title");
        title->Caption = "Listagem de teste";
        title->AutoSize = true;
        // The lambda keeps this, so a TitleReport must stay where it was built. A copy would count
        // into the old object.
        report.BeforePrint = [this](bool&) { ++beforePrintRuns; };
    }
};

TEST(Printers, InstalledAndDefaultFollowTheSystemAndThePdfPrinter)
{
    // In every case, the PDF printer comes after the system printers under the name "ZEPRA PDF"
    // and becomes the default whenever it is configured.
    const struct {
        const char* what;
        QStringList system;
        QString systemDefault;
        QString pdf;
        QStringList installed;
        QString defaultName;   // empty: none
    } cases[] = {
        {"nothing installed", {}, {}, {}, {}, {}},
        {"system only", {"Sala", "Oficina"}, "Oficina", {}, {"Sala", "Oficina"}, "Oficina"},
        {"system without default", {"Sala"}, {}, {}, {"Sala"}, {}},
        {"PDF only", {}, {}, "/tmp/x.pdf", {"ZEPRA PDF"}, "ZEPRA PDF"},
        {"PDF stands in for a missing default", {"Sala"}, {}, "/tmp/x.pdf", {"Sala", "ZEPRA PDF"}, "ZEPRA PDF"},
        {"the PDF printer wins over the system default", {"Sala"}, "Sala", "/tmp/x.pdf", {"Sala", "ZEPRA PDF"}, "ZEPRA PDF"},
    };
    for (const auto& c : cases) {
        PrinterSetup setup(c.system, c.systemDefault, c.pdf);
        QStringList installed;
        for (const ReportPrinter& printer : Printers::Installed())
            installed << printer.Name();
        EXPECT_EQ(installed, c.installed) << c.what;
        const std::optional<ReportPrinter> printer = Printers::Default();
        EXPECT_EQ(printer ? printer->Name() : QString(), c.defaultName) << c.what;
    }
}

// Without a printer to print on, printing stops before the report is laid
// out and says why, in the user's language.
TEST(ReportPrint, WithoutAPrinterToPrintOnPrintingSaysSo)
{
    const struct {
        const char* what;
        QStringList system;
        const char* message;
    } cases[] = {
        {"no printer at all", {}, "Nenhuma impressora instalada: o relatório não foi impresso."},
        {"printers without a default", {"Sala"}, "Nenhuma impressora padrão selecionada: o relatório não foi impresso."},
    };
    for (const auto& c : cases) {
        PrinterSetup setup(c.system, {});
        TitleReport r;
        try {
            r.report.Print();
            ADD_FAILURE() << c.what << ": printing went ahead";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message)) << c.what;
        }
        // BeforePrint never ran, which shows that the missing printer was detected before layout.
        EXPECT_EQ(r.beforePrintRuns, 0) << c.what;
    }
}

TEST(ReportPrint, ThePdfPrinterWritesEveryCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    PrinterSetup setup({}, {}, path);
    TitleReport r;
    // Three copies of a one-page report make one file with three pages.
    r.report.Copies = 3;
    r.report.Print();
    EXPECT_EQ(PdfPageCount(path), 3);

    // The file is removed first, so the existence check after the failing print means something.
    QFile::remove(path);
    // Zero copies is rejected with an Exception, and no file is written.
    r.report.Copies = 0;
    EXPECT_THROW(r.report.Print(), Exception);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReportPrint, AFolderGetsAFileForEveryPrint)
{
    QTemporaryDir dir;
    // A folder path makes every print a new file named after the report: first Listagem.pdf, then
    // Listagem-2.pdf.
    PrinterSetup setup({}, {}, dir.path());
    TitleReport r;
    r.report.Print();
    r.report.Print();
    // Name order puts Listagem-2.pdf first because '-' sorts before '.'.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"Listagem-2.pdf", "Listagem.pdf"}));
    EXPECT_EQ(PdfPageCount(dir.filePath("Listagem-2.pdf")), 1);
}

TEST(ReportPrint, AnUnwritablePdfPathIsReportedByName)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be created.
    const QString path = dir.filePath("nao-existe/listagem.pdf");
    PrinterSetup setup({}, {}, path);
    TitleReport r;
    try {
        r.report.Print();
        FAIL() << "the print claimed success";
    } catch (const Exception& e) {
        // The message must name the path with the platform's own separators.
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(path))) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReportPrint, NothingToPrintWritesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    PrinterSetup setup({}, {}, path);
    TitleReport r;
    // When the report-level reaction declines, there are no pages and so no file is written.
    r.report.BeforePrint = [](bool& print) { print = false; };
    r.report.Print();
    EXPECT_FALSE(QFile::exists(path));
}

// A layout without pages is no job on any device: no file (an earlier print
// in its place stays as it was), and no printer is even opened.
TEST(ReportPrint, ALayoutWithoutPagesIsNoJob)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("impressão anterior");
    }
    // The fields are the paper size, no pages, and the document name.
    const PreparedReport empty{{210.0, 297.0}, {}, "Vazio"};
    // These cover a PDF file, a PDF folder (trailing slash) and a system printer that does not
    // exist. None of them may write anything or throw for an empty layout.
    ReportPrinter::Pdf(path).Print(empty, 2);
    ReportPrinter::Pdf(dir.path() + "/").Print(empty, 1);
    EXPECT_NO_THROW(ReportPrinter::System("Impressora Inexistente").Print(empty, 1));

    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll().toStdString(), "impressão anterior");
    // The folder print left no new file either: only the earlier one remains.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).join(", ").toStdString(), "listagem.pdf");
}

TEST(ReportPrint, ErrorsOfTheReactionsReachTheCallerAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("listagem.pdf");
    PrinterSetup setup({}, {}, path);
    TitleReport r;
    // Band(BandKind::PageHeader) looks up the header band that TitleReport created.
    r.report.Band(BandKind::PageHeader)->BeforePrint = [](bool&) { throw Exception("sem cabeçalho"); };
    EXPECT_THROW(r.report.Print(), Exception);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(PrintDialog, OffersTheInstalledPrintersAndReturnsTheChoice)
{
    PrinterSetup setup({"Sala", "Oficina"}, "Oficina");
    PrintDialog dialog;

    // The first opening is cancelled: Execute returns false and no printer is chosen.
    modal::Expect([](QWidget* modal) {
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(dialog.Printer().has_value());

    QStringList offered;
    modal::Expect([&](QWidget* modal) {
        auto* printers = modal->findChild<QComboBox*>("printers");
        for (int i = 0; i < printers->count(); ++i)
            offered << printers->itemText(i);
        // Index 1 is "Oficina", the system default.
        EXPECT_EQ(printers->currentIndex(), 1);   // the default one
        // The notice stays hidden while printers are installed.
        EXPECT_FALSE(modal->findChild<QLabel*>("notice")->isVisible());
        printers->setCurrentIndex(0);
        modal->findChild<QSpinBox*>("copies")->setValue(3);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(dialog.Execute());
    // The system printers come first, followed by an entry that asks for a PDF file.
    EXPECT_EQ(offered, QStringList({"Sala", "Oficina", "Arquivo PDF..."}));
    ASSERT_TRUE(dialog.Printer().has_value());
    EXPECT_EQ(dialog.Printer()->Name(), "Sala");
    EXPECT_FALSE(dialog.Printer()->IsPdf());
    EXPECT_EQ(dialog.Copies(), 3);
}

// The configured PDF printer is offered, and chosen first, before the system's default.
TEST(PrintDialog, TheConfiguredPdfPrinterIsTheDefault)
{
    PrinterSetup setup({"Sala"}, "Sala", "/tmp/relatorios");
    PrintDialog dialog;
    QString selected;
    modal::Expect([&](QWidget* modal) {
        selected = modal->findChild<QComboBox*>("printers")->currentText();
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(dialog.Execute());
    // The configured PDF printer shows its path in its entry and is preselected over the system
    // default "Sala".
    EXPECT_EQ(selected, "ZEPRA PDF (/tmp/relatorios)");
    EXPECT_EQ(dialog.Printer()->PdfPath(), "/tmp/relatorios");
}

// Without any printer the dialog says so and offers a PDF file, whose name a
// save dialog asks for; leaving that dialog without a name goes back to the
// print dialog.
TEST(PrintDialog, WithoutPrintersItSaysSoAndPrintsToAFileTheUserNames)
{
    PrinterSetup setup({}, {});
    QTemporaryDir dir;
    PrintDialog dialog;
    dialog.DocumentName = "Listagem de Teste";

    QString notice, selected, suggested;
    QWidget* printDialog = nullptr;
    // The first window is the print dialog. Its notice is read only while visible, so an empty
    // notice means it was hidden.
    modal::Expect([&](QWidget* modal) {
        printDialog = modal;
        auto* label = modal->findChild<QLabel*>("notice");
        if (label->isVisible())
            notice = label->text();
        selected = modal->findChild<QComboBox*>("printers")->currentText();
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    modal::Expect([&](QWidget* save) {
        auto* files = qobject_cast<QFileDialog*>(save);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        suggested = QFileInfo(files->selectedFiles().value(0)).fileName();
        // Rejecting the save dialog returns to the print dialog. The zero-delay timer on
        // printDialog presses OK there once the save dialog has closed, which opens a second save
        // dialog.
        files->reject();
        // Back in the print dialog, the user presses OK again.
        QTimer::singleShot(0, printDialog, [&] {
            ASSERT_TRUE(printDialog->isVisible()) << "still choosing";
            printDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    });
    modal::Expect([&](QWidget* save) {
        auto* files = qobject_cast<QFileDialog*>(save);
        ASSERT_NE(files, nullptr);
        // The name is given without an extension. The test later expects ".pdf" to be appended.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("listagem"));
        static_cast<QDialog*>(files)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(notice, QString::fromUtf8("Nenhuma impressora instalada: o relatório pode ser gravado em arquivo PDF."));
    EXPECT_EQ(selected, "Arquivo PDF...");
    // The suggested file name is the DocumentName plus ".pdf".
    EXPECT_EQ(suggested, "Listagem de Teste.pdf");
    ASSERT_TRUE(dialog.Printer().has_value());
    EXPECT_EQ(dialog.Printer()->PdfPath(), dir.filePath("listagem.pdf"));
}

TEST(ReportPreview, ShowsThePagesOnScreen)
{
    TitleReport r;
    QString caption;
    modal::Expect([&](QWidget* window) {
        ASSERT_NE(qobject_cast<ReportPreview*>(window), nullptr);
        // All label texts are concatenated, so every label other than the page counter must be
        // empty.
        for (QLabel* label : window->findChildren<QLabel*>())
            caption += label->text();
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == "&Fechar")
                button->click();
    });
    r.report.Preview();
    EXPECT_EQ(caption, "Página 1 de 1");

    ReportPreview preview(r.report.Prepare());
    EXPECT_EQ(preview.PageIndex(), 0);
    // Asking for a page that does not exist leaves the preview on page 0.
    preview.ShowPage(5);
    EXPECT_EQ(preview.PageIndex(), 0);

    // The title is drawn at the top-left corner of the printable area.
    const QImage page = preview.RenderPage(0);
    // The page is rendered at 96 dots per inch, about 3.78 dots per millimetre. The box checked
    // for ink covers 10 to 40 mm across and 10 to 15 mm down.
    const double dotsPerMm = 96 / 25.4;
    bool inked = false;
    for (int y = qRound(10 * dotsPerMm); y < qRound(15 * dotsPerMm) && !inked; ++y)
        for (int x = qRound(10 * dotsPerMm); x < qRound(40 * dotsPerMm) && !inked; ++x)
            inked = page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
    // A point in the middle of the page, at 100 × 150 mm, must stay white.
    EXPECT_EQ(page.pixel(qRound(100 * dotsPerMm), qRound(150 * dotsPerMm)), qRgb(255, 255, 255));
}

}
