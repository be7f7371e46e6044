// The review window on its own: grid, count, header texts and report.
#include "module/Biblioteca.h"
#include "platform/base/datetime.h"
#include "platform/report/printers.h"
#include "tests/errors/errortest.h"
#include "tests/framework/screenshot.h"

#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Pins the clock to 05/03/2026 10:00 and empties the pending table for each test; the window from
// Open is deleted in the destructor, where deleting a null pointer does nothing if Open was never
// called.
class ReviewTest : public ErrorTest {
protected:
    ReviewTest()
    {
        Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        Execute("DELETE ZEPRA_FIS.INCONSISTENCIA_PENDENTE");
    }
    ~ReviewTest() override { delete review; }

    // Recorded inconsistencies of 01/03/2026 numbered from 1, each with this description.
    void Record(int count, const QString& description)
    {
        Execute("INSERT INTO ZEPRA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
                "DESCRICAO_ERRO) WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < :1) "
                "SELECT 1, :2, I, 'Nota Fiscal de Entrada', 'NF ' || I, :3 FROM N",
                {count, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), description});
    }

    TF_ProcessarContabilizacaoInconsistencia* Open()
    {
        // Kept in review so the destructor frees it.
        review = CreateForm<TF_ProcessarContabilizacaoInconsistencia>(Application);
        return review;
    }

    TF_ProcessarContabilizacaoInconsistencia* review = nullptr;
};

TEST_F(ReviewTest, TheGridCountsEveryRowOfTheQuery)
{
    Record(1234, "Conta contábil não cadastrada.");
    TF_ProcessarContabilizacaoInconsistencia* window = Open();
    window->show();
    EXPECT_EQ(window->Caption(), "Inconsistências Contábeis");
    EXPECT_EQ(window->ToolButton1->x(), 66);
    EXPECT_EQ(window->B_Imprime->geometry(), QRect(74, 2, 65, 26));
    EXPECT_EQ(window->B_Imprime->Hint(), "Imprimir o relatório");

    TcxGridDBTableView* view = window->cxGrid1->View();
    const QStringList titles = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
    // Only the first five columns have a width to check; the description column is left out.
    const QList<int> widths = {76, 74, 69, 126, 146};
    ASSERT_EQ(view->model()->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(view->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
        if (column < widths.size()) {
            EXPECT_EQ(view->columnWidth(column), widths[column]) << column;
        }
    }
    EXPECT_EQ(view->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    // 1234 rows give a footer with a dot as the thousands separator.
    EXPECT_EQ(window->cxGrid1->FooterText(), "Total: 1.234");
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), "01/03/2026");

    EXPECT_EQ(window->TextoEmpresa, "TRANSPORTES SERRA AZUL LTDA");
    // The period comes from the fixed clock, not from the recorded date 01/03/2026.
    EXPECT_EQ(window->TextoPeriodo, "05/03/2026 a 05/03/2026");
    Screenshot(window, "F_ProcessarContabilizacaoInconsistencia");
}

// The description is cut to 250 characters in the grid and printed whole,
// wrapped, in the report; the header keeps the texts of the creation.
TEST_F(ReviewTest, TheReportPrintsTheWholeDescriptionUnderTheHeaderOfTheCreation)
{
    QString longa;
    // Nine words of 8 characters and fifty-one of 9, with 59 spaces, make 590 characters once
    // trimmed, so the grid's cut at 250 shows.
    for (int i = 1; i <= 60; ++i) longa += QString("palavra%1 ").arg(i);
    longa = longa.trimmed();
    ASSERT_GT(longa.size(), 250);
    Record(40, longa);
    TF_ProcessarContabilizacaoInconsistencia* window = Open();
    EXPECT_EQ(window->cxGrid1->View()->model()->index(0, 5).data().toString(), longa.left(250));

    // Moving the clock after the window was made splits the dates: the header keeps 05/03/2026
    // from the creation while the printed date reads 09/03/2026.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    const PreparedReport prepared = window->Relatorio->Prepare();
    EXPECT_NEAR(prepared.paperSize.width(), 210.079, 1e-9);
    ASSERT_GE(prepared.pages.size(), 2);
    const ReportPage& page = prepared.pages.first();
    ASSERT_TRUE(page.Find("pplbEmpresa") && page.Find("pplbPeriodo") && page.Find("ppLabel1"));
    EXPECT_EQ(page.Find("pplbEmpresa")->text, "TRANSPORTES SERRA AZUL LTDA");
    EXPECT_EQ(page.Find("pplbPeriodo")->text, "05/03/2026 a 05/03/2026");
    // Each expected position is the item's own offset plus 6.35, the same addend for every item
    // checked.
    EXPECT_NEAR(page.Find("pplbEmpresa")->rect.left(), 6.35 + 15.61, 1e-6);
    EXPECT_NEAR(page.Find("pplbEmpresa")->rect.top(), 6.35 + 20.638, 1e-6);
    EXPECT_NEAR(page.Find("ppLabel1")->rect.right(), 6.35 + 99.748 + 97.102, 1e-6);

    const QList<const PageItem*> memos = page.FindAll("ppDBMemo1");
    ASSERT_FALSE(memos.isEmpty());
    // Joining the wrapped lines with spaces must give the description back, so the wrap breaks
    // only at spaces and drops nothing.
    EXPECT_EQ(memos.first()->text.split('\n').join(' '), longa);
    // Taller than three lines of 3.704, so the band stretched for the long text.
    EXPECT_GT(memos.first()->rect.height(), 3 * 3.704);
    EXPECT_NEAR(memos.first()->rect.top(), 6.35 + 38.1, 1e-6);
    EXPECT_NEAR(page.Find("ppDBDATA")->rect.left(), 6.35 + 13.229, 1e-6);
    EXPECT_EQ(page.Find("ppDBDATA")->text, "01/03/2026");
    // The next detail starts below the stretched one.
    EXPECT_NEAR(page.FindAll("ppDBCHAVE")[1]->rect.top(), memos.first()->rect.bottom(), 1e-6);
    for (const ReportPage& each : prepared.pages) {
        ASSERT_TRUE(each.Find("ppSystemVariable1") && each.Find("ppSystemVariable2"));
        EXPECT_EQ(each.Find("ppSystemVariable1")->text, "09/03/2026");
        EXPECT_NEAR(each.Find("ppLabel10")->rect.top(), 296.863 - 19.05 - 5.027 + 0.529, 1e-6);
        // No item on any page may reach below 296.863 minus 19.05.
        for (const PageItem& item : each.items) EXPECT_LE(item.rect.bottom(), 296.863 - 19.05 + 1e-6) << item.name.toStdString();
    }
    // The last page's number equals the page count.
    EXPECT_EQ(prepared.pages.last().Find("ppSystemVariable2")->text, QString::number(prepared.pages.size()));
}

TEST_F(ReviewTest, ImprimeSendsTheReportToThePrinter)
{
    QTemporaryDir out;
    const QString pdf = out.filePath("inconsistencias.pdf");
    // With ZEPRA_PDF_PRINTER set, the print goes to this PDF file; it is unset right after the
    // click so it does not reach later tests.
    qputenv("ZEPRA_PDF_PRINTER", pdf.toUtf8());
    Record(3, "Centro de custo 4100 inativo na data do lançamento.");
    TF_ProcessarContabilizacaoInconsistencia* window = Open();
    EXPECT_EQ(window->Relatorio->DeviceType, "Screen");
    window->B_Imprime->click();
    qunsetenv("ZEPRA_PDF_PRINTER");
    EXPECT_EQ(window->Relatorio->DeviceType, "Printer");

    QProcess pdftotext;
    // pdftotext with -layout writes the page text to standard output ("-"); the test needs the
    // poppler tools installed.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished());
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : {"Relação Inconsistências Contabilização", "TRANSPORTES SERRA AZUL LTDA",
                                 "05/03/2026 a 05/03/2026", "NF 3", "Centro de custo 4100 inativo", "Pag.:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {pdf});
    ASSERT_TRUE(pdfinfo.waitForFinished());
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // The PDF's Title is the window's caption.
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+Inconsistências Contábeis\n)"))) << info.toStdString();
}

// Imprime goes straight to the default printer: without one the user is told.
TEST_F(ReviewTest, ImprimeWithoutAPrinterSaysSo)
{
    qunsetenv("ZEPRA_PDF_PRINTER");
    // The system source returns an empty printer list, so Imprime finds no default printer and the
    // failure reaches the presenter; the source is reset to nullptr after the click.
    Printers::SetSystemSource([] { return SystemPrinterList{}; });
    Record(1, "Conta contábil não cadastrada.");
    TF_ProcessarContabilizacaoInconsistencia* window = Open();
    QString shown;
    WhenPresenterUp([&](TF_Erro* erro) {
        shown = erro->Memo1->Text();
        erro->SpeedButton1->click();
    });
    window->B_Imprime->click();
    Printers::SetSystemSource(nullptr);
    EXPECT_EQ(shown, "Nenhuma impressora instalada: o relatório não foi impresso.");
}

}  // namespace
