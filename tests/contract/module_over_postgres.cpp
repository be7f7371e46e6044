/*
 * Drives a workstation and a `zepra sql` console against a test PostgreSQL server.
 * ModuleOverPostgres opens the host's database, loads the library and hands it the host's handle
 * and login text through DBSync. It then opens the location register and keeps its window, and its
 * destructor undoes the setup in reverse order: LibExit, then unloading. Edit and PressOk run the
 * editor and read any error window from inside the dialogs' own event loops. ConsoleOverPostgres
 * writes statements to the console's standard input and reads until a marker query's output shows
 * that each answer is complete.
 */
#include "tests/contract/module_over_postgres.h"

#include "errors/U_Erro.h"
#include "module/Biblioteca.h"
#include "server/zepra_server.h"
#include "tests/support/modal.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

ModuleOverPostgres::ModuleOverPostgres(const QString& server) : host_(nullptr, Session())
{
    host_.SetDatabaseName(QStringLiteral("host_base"));
    host_.Params() = ZepraServer::DemoLogin(server);
    host_.Open();
    CarregaBiblioteca();
    // The UTF-8 bytes are kept in a local so the pointer given to DBSync stays valid for the whole
    // call.
    const QByteArray parameters = host_.Params().Text().toUtf8();
    DBSync(0, host_.Handle(), parameters.constData());
    executa_localizacao(0, 0);
    // The register's window comes from the library's global, which is set by the call just before
    // it.
    list_ = F_Localizacao_Novo;
    EXPECT_TRUE(list_ && QTest::qWaitForWindowActive(list_));
}

ModuleOverPostgres::~ModuleOverPostgres()
{
    LibExit();
    DescarregaBiblioteca();
}

void ModuleOverPostgres::Edit(int row, const std::function<void(TF_Detalhe_Localizacao_Novo*)>& steps)
{
    list_->TB_Localizacao->SetRecNo(row);
    TF_Localizacao_Novo* list = list_;
    // The handler is registered before the click, because B_Altera opens the editor and the click
    // returns only after `steps` has closed it.
    modal::Expect([list, steps](QWidget* window) {
        TF_Detalhe_Localizacao_Novo* editor = list->Editor();
        ASSERT_EQ(window, editor);
        // Typed keys go to the focused widget, so `steps` must not start until the editor is the
        // active window.
        ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }));
        steps(editor);
    });
    list_->B_Altera->click();
}

void ModuleOverPostgres::TypeDescription(TF_Detalhe_Localizacao_Novo* editor, const QString& text)
{
    auto* box = static_cast<QLineEdit*>(editor->DBEdit2);
    box->setFocus();
    // Selecting all first makes the first character replace the old description instead of adding
    // to it.
    box->selectAll();
    // Each character goes in as its own key event carrying only text, so "Recapagem Leste" becomes
    // 15 keypresses, as if typed.
    for (const QChar character : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QString ModuleOverPostgres::PressOk(TF_Detalhe_Localizacao_Novo* editor)
{
    // The error window, if one comes, is modal over the editor: its text is
    // read from within, by a timer of this loop.
    QString shown;
    QTimer watch;
    // Every 20 ms, while the click's modal loop runs, this checks for the error window, keeps its
    // text and dismisses it with Return; if no window ever shows, `shown` stays empty.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (F_Erro && F_Erro->isVisible()) {
            shown = F_Erro->Memo1->Text();
            QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        }
    });
    watch.start(20);
    editor->B_OK->click();
    return shown;
}

ConsoleOverPostgres::ConsoleOverPostgres(const QString& server)
{
    console_.start(QStringLiteral(ZEPRA_BINARY), {QStringLiteral("sql"), server});
    EXPECT_TRUE(console_.waitForStarted());
}

ConsoleOverPostgres::~ConsoleOverPostgres()
{
    console_.closeWriteChannel();
    // Closing standard input tells the console to finish; it is killed only if it is still running
    // after 20 s.
    if (!console_.waitForFinished(20000)) console_.kill();
}

QString ConsoleOverPostgres::Run(const QString& statement)
{
    // The marker select prints its header FIM and then its value fim, so that text shows that
    // everything printed for the statement has arrived.
    console_.write((statement + QStringLiteral(";\nSELECT 'fim' FIM FROM DUAL;\n")).toUtf8());
    QString printed;
    QElapsedTimer clock;
    clock.start();
    // The loop ends on the marker, on the process exiting or after 60 s, whichever comes first; if
    // it ends without the marker, whatever was read so far is returned.
    while (!printed.contains(QStringLiteral("FIM\nfim\n")) && console_.state() == QProcess::Running && clock.elapsed() < 60000) {
        console_.waitForReadyRead(100);
        // Standard error is read into the same text, so an error message is returned just like
        // rows.
        printed += QString::fromUtf8(console_.readAllStandardOutput()) + QString::fromUtf8(console_.readAllStandardError());
    }
    return printed.remove(QStringLiteral("FIM\nfim\n"));
}
