// The listing through a real print queue: a CUPS scheduler of the test's own
// with a PDF queue, reached the way Qt reaches the system's printers.
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The queue name handed to the helper script when it creates the queue; the dialog handler selects
// it by this exact text, and WaitForPdf asks lpstat about it.
const QString kQueue = QStringLiteral("ZEPRA_FILA");

// Runs a program to completion, waiting at most 60 seconds, and returns its standard output. A
// timeout, a crash, a failure to start or a nonzero exit code returns an empty string instead,
// with the trimmed standard error stored in `error` when one is given. An empty result can
// therefore mean either failure or a tool that printed nothing, and WaitForPdf reads both the same
// way.
QString RunTool(const QString& program, const QStringList& arguments, QString* error = nullptr)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        return {};
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class PrintQueueTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The script starts a scheduler under the temporary directory and prints the server to
        // reach. An empty answer skips the test rather than failing it, so machines that cannot
        // run CUPS still pass.
        ASSERT_TRUE(cups.isValid());
        QString why;
        const QString socket = RunTool(QStringLiteral("bash"), {kScript, "start", cups.path(), kQueue}, &why).trimmed();
        if (socket.isEmpty()) GTEST_SKIP() << "no CUPS scheduler could be started: " << why.toStdString();
        started = true;
        // CUPS_SERVER sends CUPS clients to the private scheduler. Unsetting the PDF printer
        // variable keeps a configured PDF printer out of the dialog, which the two-entry list
        // checked below requires.
        qputenv("CUPS_SERVER", socket.toUtf8());
        qunsetenv("ZEPRA_PDF_PRINTER");
    }
    void TearDown() override
    {
        // `started` stops TearDown from asking the script to stop a scheduler that never came up
        // in a skipped SetUp.
        if (started) RunTool(QStringLiteral("bash"), {kScript, "stop", cups.path()});
        qunsetenv("CUPS_SERVER");
    }

    // The queue's PDF once the job has gone through (cups-pdf writes it whole, then closes).
    QString WaitForPdf()
    {
        const QDir out(cups.filePath("out"));
        QString pdf;
        // Polls for up to 90 seconds. A PDF in `out` alone does not end the wait, because the job
        // may still be running. The wait ends when lpstat reports no pending jobs on the queue; an
        // lpstat failure also prints nothing and ends it too.
        const bool done = QTest::qWaitFor([&] {
            const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
            if (files.isEmpty()) return false;
            pdf = out.filePath(files.first());
            return RunTool(QStringLiteral("lpstat"), {"-h", qEnvironmentVariable("CUPS_SERVER"), "-o", kQueue}).isEmpty();
        }, 90000);
        // An empty path means the wait timed out.
        return done ? pdf : QString();
    }

    const QString kScript = QStringLiteral(ZEPRA_TESTS_DIR "/location/private_cups.sh");
    // Holds the scheduler's files, its `out` folder and `log/page_log`. It is removed when the
    // fixture is destroyed, which happens after TearDown has stopped the scheduler.
    QTemporaryDir cups;
    bool started = false;
};

TEST_F(PrintQueueTest, TheListingPrintsThroughTheQueueWithTheCopiesChosen)
{
    TF_Localizacao_Novo* list = OpenList();
    QStringList offered;
    // Records every printer offered, selects the private queue, asks for two copies and confirms.
    modal::Expect([&offered](QWidget* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
        printers->setCurrentIndex(printers->findText(kQueue));
        dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    list->B_Print->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(offered, QStringList({kQueue, QStringLiteral("Arquivo PDF...")}));

    const QString pdf = WaitForPdf();
    ASSERT_FALSE(pdf.isEmpty()) << "the queue wrote no PDF";
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    // Reads the page count from pdfinfo's "Pages:" line; two pages show that both copies reached
    // one file.
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), 2) << "two copies of a one-page listing";

    const QString text = RunTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório Localização Agregados"))) << text.toStdString();
    // With MultilineOption, any line qualifies: blanks, then code 1, then more text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\s*1\s+\S)"), QRegularExpression::MultilineOption).match(text).hasMatch())
        << "the first code opens the first row: " << text.toStdString();

    QFile pageLog(cups.filePath("log/page_log"));
    ASSERT_TRUE(pageLog.open(QIODevice::ReadOnly));
    // The scheduler's page log must report a total of two, matching the copies chosen in the
    // dialog.
    EXPECT_TRUE(QString::fromUtf8(pageLog.readAll()).contains(QStringLiteral(" total 2 "))) << "two impressions: the copies chosen";
}

}  // namespace
