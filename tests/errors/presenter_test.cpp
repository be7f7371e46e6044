// The presenter's ordinary road: the server's translation, the technical
// text for support, its failures, and the hook's life from DBSync to LibExit.
#include "module/Biblioteca.h"
#include "tests/errors/errortest.h"
#include "tests/framework/screenshot.h"
#include "tests/support/modal.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

namespace {

// The borderless window draws its own frame: navy all round, the bottom
// edge too.
TEST_F(ErrorTest, TheMessageWindowIsFramedOnEverySide)
{
    // The presenter is grabbed while it shows, then closed with its OK button so that
    // FailInReaction can return.
    QImage shown;
    WhenPresenterUp([&](TF_Erro* erro) {
        shown = Screenshot(erro, "F_Erro_moldura");
        erro->SpeedButton1->click();
    });
    FailInReaction("Moldura");
    // Column 478 and row 207 are the last of a 479 by 208 picture, so the loops below sample each
    // edge at both ends and the middle.
    ASSERT_EQ(shown.size(), QSize(479, 208));
    const QRgb navy = qRgb(0, 0, 128);
    for (const int x : {0, 100, 240, 478}) {
        EXPECT_EQ(shown.pixel(x, 0), navy) << "top, x " << x;
        EXPECT_EQ(shown.pixel(x, 207), navy) << "bottom, x " << x;
    }
    for (const int y : {0, 104, 207}) {
        EXPECT_EQ(shown.pixel(0, y), navy) << "left, y " << y;
        EXPECT_EQ(shown.pixel(478, y), navy) << "right, y " << y;
    }
}

TEST_F(ErrorTest, TheOrdinaryRoadShowsTheServersTranslationUntilEnter)
{
    AddTranslation("^DUAS LINHAS", "Primeira linha\r\nSegunda linha");
    // The "SEM TEXTO" case expects an empty memo from this translation, and the "DUAS LINHAS" case
    // shows the CR LF above turned into a single newline; the lower-case ctb_online case is shown
    // exactly as given.
    AddTranslation("^(x)?SEM TEXTO", "%1");   // the server answers with nothing
    const struct {
        QString technical;
        QString shown;
    } cases[] = {
        {R"(ORA-01400: cannot insert NULL into ("ZEPRA_FRO"."LOCALIZACAO"."DESCRICAO"))",
         "O campo DESCRICAO é obrigatório e não foi preenchido."},
        {"ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "O registro está em uso por outro usuário. Aguarde alguns instantes e tente novamente."},
        {"Record/Key deleted.", "Este registro não existe mais: outro usuário o excluiu ou mudou o seu código depois que você o viu."},
        {"Record changed by another user.",
         "Outro usuário alterou este registro depois que você o viu, e nada foi gravado nem excluído. "
         "Numa alteração, o que você digitou continua na tela: cancele para ver a versão atual."},
        {"ORA-20100: ctb_online: só em minúsculas", "ORA-20100: ctb_online: só em minúsculas"},
        {"DUAS LINHAS", "Primeira linha\nSegunda linha"},
        {"SEM TEXTO", ""},
    };
    // Flipped before each case: the first case closes with the keypad's Enter, the second with
    // Return, and so on.
    bool keypad = false;   // either Enter key closes it, in turn
    for (const auto& c : cases) {
        SCOPED_TRACE(c.technical.toStdString());
        bool shown = false;
        keypad = !keypad;
        WhenPresenterUp([&](TF_Erro* erro) {
            shown = true;
            EXPECT_EQ(erro->Caption(), "Mensagem");
            EXPECT_EQ(erro->Memo1->Text(), c.shown);
            EXPECT_EQ(erro->MensagemTecnica, c.technical);
            EXPECT_EQ(erro->ActiveControl(), erro->Memo1);
            if (keypad)
                QTest::keyClick(erro->Memo1, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(erro->Memo1, Qt::Key_Return);
        });
        FailInReaction(c.technical);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(F_Erro->isVisible());
        // Either key must leave mrOk, and the ordinary road opens no review window.
        EXPECT_EQ(F_Erro->ModalResult(), mrOk);
        EXPECT_FALSE(F_ProcessarContabilizacaoInconsistencia);
    }
}

TEST_F(ErrorTest, TheWindowAndItsMenu)
{
    TF_Erro* erro = F_Erro;
    EXPECT_EQ(erro->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(erro->size(), QSize(479, 208));
    const struct {
        QWidget* control;
        QRect bounds;
    } controls[] = {
        {erro->Image1, {0, 0, 479, 208}},
        {erro->SpeedButton1, {270, 169, 100, 25}},
        {erro->Image2, {164, 14, 53, 57}},
        {erro->Memo1, {159, 71, 305, 90}},
    };
    for (const auto& c : controls) EXPECT_EQ(c.control->geometry(), c.bounds) << c.control->objectName().toStdString();
    // The frame picture is one row taller than the window, 209 against 208.
    EXPECT_EQ(erro->Image1->Picture().size(), QSize(479, 209));
    EXPECT_EQ(erro->Image2->Picture().size(), QSize(48, 49));
    EXPECT_EQ(erro->SpeedButton1->Caption(), "&OK");
    EXPECT_TRUE(erro->Memo1->ReadOnly());
    EXPECT_EQ(erro->Copiarinformaestcnicas1->Caption(), "Copiar informações técnicas");
    EXPECT_EQ(erro->Fechar1->Caption(), "Fechar");
    EXPECT_EQ(erro->Fechar1->ShortCut().toString(QKeySequence::NativeText), "Enter");
}

// The mouse's right button and the keyboard's menu key open the memo's menu;
// the copy holds five lines, each ended by CR LF, the shown text keeping its
// own line breaks.
TEST_F(ErrorTest, CopyPutsTheShownAndTheTechnicalMessageOnTheClipboard)
{
    AddTranslation("^DUAS LINHAS", "Primeira linha\nSegunda linha");
    // What Qt delivers for a right click (to the memo's viewport) and for the menu key.
    const struct {
        const char* name;
        QContextMenuEvent::Reason reason;
        // Picks the widget that gets the event: a right click arrives at the memo's viewport, the
        // menu key at the memo itself.
        QWidget* (*target)(TMemo*);
    } ways[] = {
        {"right button", QContextMenuEvent::Mouse, [](TMemo* memo) { return memo->viewport(); }},
        {"menu key", QContextMenuEvent::Keyboard, [](TMemo* memo) -> QWidget* { return memo; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QGuiApplication::clipboard()->setText("antes");
        QStringList items;
        WhenPresenterUp([&](TF_Erro* erro) {
            Screenshot(erro, "F_Erro");
            modal::Expect([&](QWidget* popup) {
                auto* menu = qobject_cast<QMenu*>(popup);
                ASSERT_TRUE(menu);
                for (QAction* action : menu->actions()) items << action->text();
                // The first item is the copy; the menu is then closed by hand so the presenter can
                // be closed after it.
                menu->actions().first()->trigger();
                menu->close();
            });
            QWidget* target = way.target(erro->Memo1);
            QContextMenuEvent event(way.reason, QPoint(20, 20), target->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(target, &event);
            erro->SpeedButton1->click();
        });
        FailInReaction("DUAS LINHAS de texto");

        EXPECT_EQ(items, QStringList({"Copiar informações técnicas", "Fechar"}));
        // The translation's single newline becomes CR LF in the copy, and an empty line separates
        // the two headed parts.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "****** Mensagem Exibida ******\r\nPrimeira linha\r\nSegunda linha\r\n\r\n"
                  "****** Mensagem Técnica ******\r\nDUAS LINHAS de texto\r\n");
    }
}

// A failed translation leaves Translate with the new technical message kept
// and the old text in place; through the platform, both messages reach the
// standard error box.
TEST_F(ErrorTest, AFailedTranslationLeavesTranslateAndTheStandardBoxShowsBoth)
{
    F_Erro->Memo1->SetText("anterior");
    // Dropping the message table makes the lookup inside Translate fail with ORA-00942, which
    // leaves Translate as an EDatabaseError.
    Execute("DROP TABLE ZEPRA.MENSAGEM_ERRO");

    try {
        F_Erro->Translate(nullptr, Exception("ORA-03113: end-of-file on communication channel"));
        ADD_FAILURE() << "the failed translation was swallowed";
    } catch (const EDatabaseError& failure) {
        EXPECT_TRUE(failure.Message().startsWith("ORA-00942")) << failure.Message().toStdString();
    }
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(F_Erro->MensagemTecnica, "ORA-03113: end-of-file on communication channel");
    EXPECT_EQ(F_Erro->Memo1->Text(), "anterior");

    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    // The table is still gone, so the hook fails again, and the standard box gets the reaction's
    // message, a blank line, then the lookup failure.
    FailInReaction("ORA-03114: not connected to ORACLE");
    EXPECT_TRUE(box->text.startsWith("ORA-03114: not connected to ORACLE\n\nORA-00942")) << box->text.toStdString();
}

TEST_F(ErrorTest, ASilentAbortShowsNothing)
{
    F_Erro->Memo1->SetText("anterior");
    // Abort is raised in a reaction of a plain component and in one of the presenter itself; the
    // 50 ms wait gives any queued display time to appear.
    React(component.get(), [] { Abort(); });
    React(F_Erro, [] { Abort(); });
    QTest::qWait(50);
    EXPECT_EQ(modal::Pending(), 0);
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(F_Erro->Memo1->Text(), "anterior");
}

// Errors that come while the window is up wait, and are shown in order once
// it has closed, each once.
TEST_F(ErrorTest, ErrorsThatComeWhileTheWindowIsUpAreShownAfterItInOrder)
{
    QStringList seen;
    WhenPresenterUp([&](TF_Erro* erro) {
        seen << erro->MensagemTecnica;
        // Both fail while this handler runs inside the presenter's modal loop; the technical text
        // still reading "primeiro" shows they were held back and not shown over it.
        FailInReaction("segundo");
        FailInReaction("terceiro");
        EXPECT_EQ(erro->MensagemTecnica, "primeiro");
        erro->SpeedButton1->click();
    });
    // Two more handlers, queued after the first, take the held errors in order.
    for (int i = 0; i < 2; ++i)
        WhenPresenterUp([&](TF_Erro* erro) {
            seen << erro->MensagemTecnica;
            erro->SpeedButton1->click();
        });
    FailInReaction("primeiro");
    // Pending reaching 0 means all three queued handlers ran; the short wait lets a repeated
    // display show up in seen.
    ASSERT_TRUE(QTest::qWaitFor([] { return modal::Pending() == 0; }));
    QTest::qWait(50);
    EXPECT_EQ(seen, QStringList({"primeiro", "segundo", "terceiro"}));
}

// Uses LibraryTest, not ErrorTest, so Sync has not been called yet and the hook starts out empty.
TEST_F(LibraryTest, DBSyncInstallsThePresenterAndLibExitDetachesItBeforeFreeingIt)
{
    ASSERT_TRUE(F_Erro);
    EXPECT_EQ(F_Erro->Owner(), Application.data());
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_FALSE(Application->OnException) << "loaded, the standard box shows errors";

    Sync();
    ASSERT_TRUE(Application->OnException);

    LibExit();
    EXPECT_FALSE(F_Erro);
    EXPECT_FALSE(Application->OnException);
    // After LibExit the hook is gone, so the error from this object reaches the standard box,
    // whose text is the message with a period added.
    QObject stillThere(Application.data());   // say a list opened without the modal flag
    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    React(&stillThere, [] { throw Exception("depois do LibExit"); });
    EXPECT_EQ(box->text, "depois do LibExit.");
}

}  // namespace
