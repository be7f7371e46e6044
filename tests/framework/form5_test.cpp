/*
 * Tests the keyboard and menu rules of TF_Single_Form5, plus the design layout of it and
 * TF_Global_Form5. EnterWindow holds one control of each kind the Enter rule tells apart, created
 * in tab order. Enter moves to the next tab stop and is swallowed, except that a memo takes it as
 * a new line and a TDBGrid moves to its next column and still receives it. received records the
 * characters reaching the OnKeyPress handlers, so a test can see whether Enter was swallowed. Esc,
 * the Sair button and the context menu's Sair item all close the window.
 */
#include "framework/C_Form5.h"
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/graphics.h"
#include "tests/framework/screenshot.h"
#include "tests/support/modal.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window of the module with one control of each kind the Enter-key rule
// tells apart, in this tab order.
class EnterWindow : public TF_Single_Form5 {
public:
    // Tab order follows creation: edit, memo, grid, wwGrid, then cxGrid's view, which is the
    // control that takes focus inside cxGrid.
    explicit EnterWindow(QObject* owner) : TF_Single_Form5(owner)
    {
        SetCaption("Teclas");
        SetClientSize(420, 420);
        edit = new TEdit(this);
        SetBounds(edit, 8, 45, 120, 21);
        memo = new TMemo(this);
        SetBounds(memo, 8, 70, 200, 50);
        grid = new TDBGrid(this);
        SetBounds(grid, 8, 125, 400, 80);
        grid->SetColumns({{"A", 5, "A"}, {"B", 5, "B"}, {"C", 5, "C"}});
        wwGrid = new TwwDBGrid(this);
        SetBounds(wwGrid, 8, 210, 400, 80);
        wwGrid->SetColumns({{"A", 5, "A"}, {"B", 5, "B"}});
        cxGrid = new TcxGrid(this);
        SetBounds(cxGrid, 8, 295, 400, 100);
        cxGrid->View()->SetColumns({{"A", 5, "A"}, {"B", 5, "B"}});
        // The three grids share one handler shape through TCustomDBGrid, each keyed by its own
        // pointer in received.
        for (TCustomDBGrid* g : {static_cast<TCustomDBGrid*>(grid), static_cast<TCustomDBGrid*>(wwGrid), static_cast<TCustomDBGrid*>(cxGrid->View())})
            g->OnKeyPress = [this, g](QObject*, QChar& key) { received[g] += key; };
        edit->OnKeyPress = [this](QObject*, QChar& key) { received[edit] += key; };
    }
    TEdit* edit;
    TMemo* memo;
    TDBGrid* grid;
    TwwDBGrid* wwGrid;
    TcxGrid* cxGrid;
    QHash<QObject*, QString> received;
};

class Form5 : public testing::Test {
protected:
    void SetUp() override
    {
        window = CreateForm<EnterWindow>(&application);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Sends the key to the focused widget, or to the window when nothing has focus, as a real
    // keypress would arrive.
    void Press(Qt::Key key, Qt::KeyboardModifier modifier = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window, key, modifier);
    }
    TApplication application;
    EnterWindow* window = nullptr;
};

TEST_F(Form5, EnterMovesToTheNextTabStopAndWrapsAround)
{
    // Carriage return, the character Enter produces as a key press.
    const QChar enter(13);
    // The keypad's Enter is Enter.
    for (const Qt::KeyboardModifier keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
        // Each pass clears received and repeats every check with Return and with the keypad's
        // Enter.
        SCOPED_TRACE(keypad ? "the keypad's Enter" : "Enter");
        const auto pressEnter = [&] { Press(keypad ? Qt::Key_Enter : Qt::Key_Return, keypad); };
        window->received.clear();
        window->edit->setFocus();
        pressEnter();
        EXPECT_EQ(window->ActiveControl(), window->memo);
        EXPECT_FALSE(window->received[window->edit].contains(enter)) << "the edit box never sees the Enter";

        window->wwGrid->setFocus();
        pressEnter();
        EXPECT_EQ(window->ActiveControl(), window->cxGrid->View()) << "the register grid is no TDBGrid";
        EXPECT_FALSE(window->received[window->wwGrid].contains(enter));

        pressEnter();
        EXPECT_EQ(window->ActiveControl(), window->edit) << "from the last tab stop to the first";
        EXPECT_FALSE(window->received[window->cxGrid->View()].contains(enter));

        window->ActiveControl()->clearFocus();
        ASSERT_EQ(window->ActiveControl(), nullptr);
        pressEnter();
        EXPECT_EQ(window->ActiveControl(), window->edit) << "with no focused control, to the first";
    }
}

TEST_F(Form5, EnterInAMemoMakesANewLine)
{
    window->memo->setFocus();
    QTest::keyClicks(window->memo, "a");
    Press(Qt::Key_Return);
    QTest::keyClicks(window->memo, "b");
    EXPECT_EQ(window->memo->Text(), "a\nb");
    EXPECT_EQ(window->ActiveControl(), window->memo);
}

TEST_F(Form5, EnterInAStandardGridSelectsTheNextColumnAndReachesTheGrid)
{
    window->grid->setFocus();
    // Pairs of column before and after Enter. The grid has three columns, so Enter on index 2
    // wraps to 0.
    const QList<std::pair<int, int>> steps = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& [from, to] : steps) {
        window->grid->SetSelectedIndex(from);
        const int before = window->received[window->grid].size();
        Press(Qt::Key_Return);
        EXPECT_EQ(window->grid->SelectedIndex(), to) << "from column " << from;
        EXPECT_EQ(window->received[window->grid].size(), before + 1) << "the grid gets the Enter as well";
        EXPECT_EQ(window->ActiveControl(), window->grid);
    }
}

TEST_F(Form5, OtherCharactersPassUnchanged)
{
    window->edit->setFocus();
    QTest::keyClicks(window->edit, "ab");
    EXPECT_EQ(window->edit->Text(), "ab");
}

TEST_F(Form5, EscSairAndTheMenuItemCloseTheWindow)
{
    window->grid->setFocus();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    window->Show();
    window->B_Sair->click();
    EXPECT_FALSE(window->isVisible());

    window->Show();
    window->Sair1->trigger();
    EXPECT_FALSE(window->isVisible());
}

// Esc runs B_Sair's current OnClick with B_Sair as sender. Replacing that handler therefore
// replaces what Esc does, and here the window stays open.
TEST_F(Form5, EscFollowsWhateverSairDoesNow)
{
    int clicks = 0;
    window->B_Sair->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, window->B_Sair);
        ++clicks;
    };
    window->edit->setFocus();
    Press(Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(window->isVisible());
}

// The popup callback checks for a single "&Sair" item with the Esc shortcut and triggers it, which
// closes the window.
TEST_F(Form5, RightClickMenuOffersSair)
{
    modal::Expect([](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "&Sair");
        EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(Qt::Key_Escape));
        menu->actions()[0]->trigger();
        menu->close();
    });
    // The context-menu event is sent synchronously; the popup it opens is handled by the callback
    // queued above.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(200, 300), window->mapToGlobal(QPoint(200, 300)));
    QApplication::sendEvent(window, &event);
    EXPECT_FALSE(window->isVisible());
}

// Esc ends a modal run with mrCancel.
TEST(Form5Modal, EscEndsAModalWindowWithCancel)
{
    TApplication application;
    auto* window = CreateForm<TF_Single_Form5>(&application);
    modal::Expect([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(window->ShowModal(), mrCancel);
}

// A call queued before the form exists runs during CreateForm, because creation processes waiting
// events.
TEST(Form5Create, ProcessesTheMessagesAlreadyWaiting)
{
    TApplication application;
    bool ran = false;
    QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
    CreateForm<TF_Single_Form5>(&application);
    EXPECT_TRUE(ran);
}

// Pixel rows follow the toolbar geometry. Rows 0–1 are Panel_TopToolBar, showing the band colour.
// The toolbar covers rows 2–31 and is white. Rows 32–33 are the band strip. The 3-pixel bevel at
// 34 draws its shadow line at 35 and highlight at 36. Row 100 is plain button face.
TEST(Form5Layout, BandToolbarAndSairAsDesigned)
{
    TApplication application;
    auto* global = CreateForm<TF_Global_Form5>(&application);
    EXPECT_EQ(global->Caption(), "<Inserir um Título>");
    EXPECT_EQ(global->size(), QSize(398, 210));
    EXPECT_EQ(global->minimumSize(), global->maximumSize()) << "fixed single border";
    EXPECT_EQ(global->FontColor(), clWhite);
    EXPECT_EQ(QFontInfo(global->font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(global->font()).pixelSize(), 11);
    Screenshot(global, "F_Global_Form5");

    auto* single = CreateForm<TF_Single_Form5>(&application);
    EXPECT_EQ(single->Panel_ToolBar->geometry(), QRect(0, 0, 398, 37));
    EXPECT_EQ(single->Panel_TopToolBar->geometry(), QRect(0, 0, 398, 2));
    EXPECT_EQ(single->ToolBar1->geometry(), QRect(0, 2, 398, 30));
    EXPECT_EQ(single->Bevel_Panel->geometry(), QRect(0, 34, 398, 3));
    EXPECT_EQ(single->Panel_Separator_1->geometry(), QRect(0, 2, 1, 26));
    EXPECT_EQ(single->B_Sair->geometry(), QRect(1, 2, 65, 26));
    EXPECT_EQ(single->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(single->B_Sair->toolTip(), "Fechar a tela");
    EXPECT_EQ(single->B_Sair->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(single->B_Sair->font().bold());
    EXPECT_EQ(FontColor(single->B_Sair), clNavy);
    EXPECT_EQ(single->FontColor(), clBlack);
    EXPECT_TRUE(single->KeyPreview());
    EXPECT_LT(single->minimumSize().width(), single->maximumSize().width()) << "sizeable";
    EXPECT_TRUE(single->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(single->windowFlags() & Qt::WindowMaximizeButtonHint);

    const QImage image = Screenshot(single, "F_Single_Form5");
    const QColor band(157, 157, 255);
    EXPECT_EQ(image.pixelColor(200, 1), band) << "above the toolbar";
    EXPECT_EQ(image.pixelColor(200, 15), clWhite) << "the toolbar";
    EXPECT_EQ(image.pixelColor(200, 32), band) << "the strip below the toolbar";
    EXPECT_EQ(image.pixelColor(200, 33), band);
    EXPECT_EQ(image.pixelColor(200, 35), clBtnShadow) << "the bevel's bottom line";
    EXPECT_EQ(image.pixelColor(200, 36), clBtnHighlight);
    EXPECT_EQ(image.pixelColor(200, 100), clBtnFace);
}

}  // namespace
