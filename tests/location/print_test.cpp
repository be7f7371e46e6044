// Imprime: the print dialog, the listing on the printer the user chose, and
// a print that fails.
#include "platform/report/printers.h"
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

namespace {

// The system has two printers, "Sala" the default; the PDF printer writes to `pdf`.
class PrintTest : public RegisterTest {
protected:
    // Each test starts with two system printers, "Sala" the default, and a PDF printer that writes
    // into the temporary folder. `folder` is a member, so it already exists when the constructor
    // body runs.
    PrintTest()
    {
        Printers::SetSystemSource([] { return SystemPrinterList{{"Sala", "Escritório"}, "Sala"}; });
        SetPdfPath(folder.filePath("listagem.pdf"));
    }
    ~PrintTest() override
    {
        // Clears the source set above and drops the variable, so no later test inherits this one's
        // printers.
        Printers::SetSystemSource({});
        qunsetenv("ZEPRA_PDF_PRINTER");
    }
    // The dialog lists the PDF printer with this path in parentheses, as the expected entries
    // below show.
    void SetPdfPath(const QString& path) { qputenv("ZEPRA_PDF_PRINTER", path.toUtf8()); }

    // Answers the print dialog: the PDF printer and `copies`, or Cancel.
    struct Dialog {
        QStringList printers;
        QString selected;   // the printer selected when it came up
    };
    // Queues a handler for the next modal dialog and returns right away; the returned record stays
    // empty until that dialog runs. The handler records the printers and the initial selection,
    // then picks the entry whose text starts with the PDF printer's prefix, sets `copies` and
    // presses `answer`.
    std::shared_ptr<Dialog> AnswerPrintDialog(int copies, QDialogButtonBox::StandardButton answer)
    {
        auto seen = std::make_shared<Dialog>();
        modal::Expect([seen, copies, answer](QWidget* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            for (int i = 0; i < printers->count(); ++i) seen->printers << printers->itemText(i);
            seen->selected = printers->currentText();
            printers->setCurrentIndex(printers->findText(QStringLiteral("ZEPRA PDF"), Qt::MatchStartsWith));
            dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(copies);
            dialog->findChild<QDialogButtonBox*>()->button(answer)->click();
        });
        return seen;
    }

    // Returns -1 when pdfinfo fails, the file is missing, 30 seconds pass, or no Pages line
    // appears. Since -1 never equals an expected count, a missing PDF fails the check.
    static int PdfPages(const QString& path)
    {
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {path});
        if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0) return -1;
        const auto match = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    QTemporaryDir folder;
};

TEST_F(PrintTest, CancellingThePrintDialogPrintsNothing)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(3);
    AnswerPrintDialog(3, QDialogButtonBox::Cancel);
    list->B_Print->click();
    // An empty folder means no PDF was written.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(list->TB_Localizacao->RecNo(), 3) << "no report walked the table";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The dialog offers every printer and a PDF file; the listing goes to the
// printer chosen, with the copies chosen.
TEST_F(PrintTest, TheListingGoesToThePrinterChosenWithTheCopiesChosen)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(3);
    const auto dialog = AnswerPrintDialog(3, QDialogButtonBox::Ok);
    list->B_Print->click();
    // The PDF printer's entry: its name, then the configured output path in parentheses.
    const QString pdfPrinter = "ZEPRA PDF (" + folder.filePath("listagem.pdf") + ")";
    EXPECT_EQ(dialog->printers, QStringList({"Sala", "Escritório", pdfPrinter, "Arquivo PDF..."}));
    EXPECT_EQ(dialog->selected, pdfPrinter) << "the configured PDF printer comes first";
    EXPECT_EQ(PdfPages(folder.filePath("listagem.pdf")), 3) << "one page per copy of a 20-row listing";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Printing leaves the grid on the row the user chose, so the next Exclui
// deletes that row and no other.
TEST_F(PrintTest, AfterPrintingExcluiDeletesTheRowTheUserChose)
{
    TF_Localizacao_Novo* list = OpenList();
    TwwDBGrid* grid = list->DBGrid_Table;
    // Row 4 counting from 0 is the fifth row. Its column 0 holds the location code that the delete
    // confirmation must name; clicking column 1 makes the row current.
    const QModelIndex fifth = grid->RowIndex(4, 1);
    const qint64 chosen = grid->RowIndex(4, 0).data().toLongLong();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fifth).center());
    ASSERT_EQ(grid->CurrentRow(), 4);
    // The scroll position is saved so the test can check that printing leaves the same rows in
    // view.
    const int firstShown = grid->verticalScrollBar()->value();

    AnswerPrintDialog(1, QDialogButtonBox::Ok);
    list->B_Print->click();
    EXPECT_EQ(PdfPages(folder.filePath("listagem.pdf")), 1);
    EXPECT_EQ(grid->CurrentRow(), 4);
    EXPECT_EQ(grid->verticalScrollBar()->value(), firstShown) << "the grid shows the same rows";

    // Reading the row first proves it existed, so an empty Row afterwards means it was deleted,
    // not that it was never there.
    const QStringList before = Row(chosen);
    auto confirm = modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_TRUE(confirm->text.contains(QStringLiteral("Código: %1\n").arg(chosen))) << confirm->text.toStdString();
    EXPECT_FALSE(before.isEmpty());
    EXPECT_TRUE(Row(chosen).isEmpty()) << "the chosen location is the one deleted";
    // The 20 demo rows, minus the one deleted.
    EXPECT_EQ(Rows(), 19);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// On a machine without printers the dialog says so and the listing goes to
// a PDF file the user names, offered under the listing's own name.
TEST_F(PrintTest, WithoutPrintersTheListingGoesToAPdfFileTheUserNames)
{
    // With an empty system list and no PDF printer variable, printing goes down the no-printers
    // path: first a notice dialog, then a save-file dialog. The two handlers are queued in that
    // order.
    Printers::SetSystemSource([] { return SystemPrinterList{}; });
    qunsetenv("ZEPRA_PDF_PRINTER");
    TF_Localizacao_Novo* list = OpenList();
    QString notice, suggested;
    modal::Expect([&](QWidget* dialog) {
        notice = dialog->findChild<QLabel*>(QStringLiteral("notice"))->text();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Reads the suggested name, then overwrites the name box of QFileDialog's widget-based dialog
    // with a path in the temporary folder.
    modal::Expect([&](QWidget* save) {
        auto* files = qobject_cast<QFileDialog*>(save);
        ASSERT_NE(files, nullptr);
        suggested = QFileInfo(files->selectedFiles().value(0)).fileName();
        files->findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath("pneus.pdf"));
        // QFileDialog declares accept() as protected, so the call goes through QDialog, where it
        // is public. Virtual dispatch still runs QFileDialog's own accept.
        static_cast<QDialog*>(files)->accept();
    });
    list->B_Print->click();
    EXPECT_EQ(notice, QStringLiteral("Nenhuma impressora instalada: o relatório pode ser gravado em arquivo PDF."));
    EXPECT_EQ(suggested, QStringLiteral("Localização de Pneus.pdf"));
    // The extra message lists the folder's files, showing where the PDF went if it is not at the
    // named path.
    EXPECT_EQ(PdfPages(folder.filePath("pneus.pdf")), 1) << QDir(folder.path()).entryList().join(',').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// An empty register prints nothing: not even a blank page.
TEST_F(PrintTest, AnEmptyRegisterPrintsNothing)
{
    EmptyRegister();
    TF_Localizacao_Novo* list = OpenList();
    AnswerPrintDialog(1, QDialogButtonBox::Ok);
    list->B_Print->click();
    EXPECT_EQ(modal::Pending(), 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(PrintTest, APrintThatCannotBeWrittenIsReportedAndTheRegisterStaysUsable)
{
    // The parent folder does not exist, so writing the PDF must fail.
    const QString unwritable = folder.filePath("nao-existe/listagem.pdf");
    SetPdfPath(unwritable);
    TF_Localizacao_Novo* list = OpenList();
    AnswerPrintDialog(1, QDialogButtonBox::Ok);
    list->B_Print->click();
    // The failure reaches the exception hook exactly once and names the path. The window stays
    // open and its table stays in browse state.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(unwritable)) << errors[0].toStdString();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->TB_Localizacao->State(), TDataSetState::dsBrowse);

    // A second round, with a writable path and two copies, then a delete. `errors` stays at one,
    // so neither step raised anything new after the failure.
    SetPdfPath(folder.filePath("listagem.pdf"));
    AnswerPrintDialog(2, QDialogButtonBox::Ok);
    list->B_Print->click();
    EXPECT_EQ(PdfPages(folder.filePath("listagem.pdf")), 2);
    modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_EQ(Rows(), 19);
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
