/*
 * Tests keyboard handling on TForm: preview of typed characters, popup menu shortcuts taking
 * precedence over the focused control, accelerators on speed buttons, and tab order. KeyForm
 * builds its controls in tab order, including a hidden edit and a disabled check box, adds a speed
 * button and a popup menu with Escape and Enter shortcuts, and counts what each one receives. Its
 * OnKeyPress records every character it sees and consumes "x" by clearing it. The Keyboard fixture
 * shows the form and waits for it to be active before each test.
 */
#include "platform/ui/application.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/speedbutton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class KeyForm : public TForm {
public:
    explicit KeyForm(QObject* owner) : TForm(owner)
    {
        SetClientSize(300, 200);
        first = new TEdit(this);
        memo = new TMemo(this);
        // Tab order follows creation order, with the hidden and the disabled control sitting
        // between memo and last.
        hidden = new TEdit(this);
        hidden->hide();
        disabled = new TCheckBox(this);
        disabled->setEnabled(false);
        last = new TEdit(this);
        button = new TSpeedButton(this);
        // The ampersand makes Alt+S this button's accelerator.
        button->SetCaption("&Sair");
        button->OnClick = [this](QObject*) { ++buttonClicks; };
        menu = new TPopupMenu(this);
        auto* close = menu->Add("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
        close->OnClick = [this](QObject*) { ++escClicks; };
        auto* enter = menu->Add("Fechar1", "Fechar", QKeySequence(Qt::Key_Return));
        enter->OnClick = [this](QObject*) { ++enterClicks; };
        SetPopupMenu(menu);
        // Clearing the key consumes it, so an "x" never reaches the control that has the focus.
        OnKeyPress = [this](QObject*, QChar& key) {
            seen += key;
            if (key == QLatin1Char('x'))
                key = QChar();
        };
    }
    TEdit* first;
    TMemo* memo;
    TEdit* hidden;
    TCheckBox* disabled;
    TEdit* last;
    TSpeedButton* button;
    TPopupMenu* menu;
    QString seen;
    int buttonClicks = 0, escClicks = 0, enterClicks = 0;
};

class Keyboard : public testing::Test {
protected:
    void SetUp() override
    {
        form = CreateForm<KeyForm>(&application);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    TApplication application;
    KeyForm* form = nullptr;
};

TEST_F(Keyboard, PreviewSeesEachCharacterFirstAndMayConsumeIt)
{
    form->SetKeyPreview(true);
    form->first->setFocus();
    QTest::keyClicks(form->first, "axb");
    EXPECT_EQ(form->seen, "axb");
    EXPECT_EQ(form->first->Text(), "ab");
}

TEST_F(Keyboard, WithoutPreviewOnlyCharactersSentToTheWindowItself)
{
    form->first->setFocus();
    QTest::keyClicks(form->first, "ab");
    EXPECT_EQ(form->seen, "");
    EXPECT_EQ(form->first->Text(), "ab");

    form->first->clearFocus();
    // With no control focused, the key goes to the form itself, and its OnKeyPress sees it even
    // without preview.
    QTest::keyClick(form, Qt::Key_Q);
    EXPECT_EQ(form->seen, "q");
}

TEST_F(Keyboard, MenuShortcutsWinOverTheFocusedControl)
{
    form->memo->setFocus();
    QTest::keyClick(form->memo, Qt::Key_Escape);
    QTest::keyClick(form->memo, Qt::Key_Return);
    EXPECT_EQ(form->escClicks, 1);
    EXPECT_EQ(form->enterClicks, 1);
    // Escape and Return go to the menu even in a memo, which would otherwise take Return as a new
    // line.
    EXPECT_EQ(form->memo->Text(), "") << "the memo never got the Enter";

    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Escape);
    EXPECT_EQ(form->escClicks, 2);
}

// An Enter shortcut takes either Enter key and is named "Enter" in the menu.
TEST_F(Keyboard, TheKeypadEnterIsEnter)
{
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->enterClicks, 1);
    form->memo->setFocus();
    QTest::keyClick(form->memo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form->enterClicks, 2);
    EXPECT_EQ(form->memo->Text(), "") << "the memo never got the Enter";
    // The menu names the Return shortcut "Enter".
    EXPECT_EQ(form->menu->Items()[1]->ShortCut().toString(QKeySequence::NativeText), "Enter");
}

TEST_F(Keyboard, AcceleratorClicksSpeedButtonAtOnce)
{
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(form->buttonClicks, 1);
    // A disabled button ignores its accelerator.
    form->button->SetEnabled(false);
    QTest::keyClick(form->first, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(form->buttonClicks, 1);
}

TEST_F(Keyboard, SelectNextFollowsTabStopsAndWrapsAround)
{
    EXPECT_EQ(form->FindNextControl(nullptr, true, true), form->first);
    EXPECT_EQ(form->FindNextControl(form->first, true, true), form->memo);
    // The hidden edit and the disabled check box are skipped, and the speed button takes no focus,
    // so from last the search wraps to first.
    EXPECT_EQ(form->FindNextControl(form->memo, true, true), form->last) << "hidden and disabled controls are skipped";
    EXPECT_EQ(form->FindNextControl(form->last, true, true), form->first) << "wraps around";
    EXPECT_EQ(form->FindNextControl(form->first, false, true), form->last);

    form->SelectNext(form->last, true, true);
    EXPECT_EQ(form->ActiveControl(), form->first);
    // Clicking the speed button leaves the focus where it was.
    form->button->click();
    EXPECT_EQ(form->ActiveControl(), form->first) << "speed buttons take no focus";
}

}  // namespace
