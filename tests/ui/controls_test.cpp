/*
 * Tests the platform's UI layer with the modal driver answering dialogs. It covers MessageDlg
 * titles and results per dialog type, including Esc; Qt's Portuguese button texts;
 * TApplication::MessageBox flag mapping; the geometry of aligned panels and toolbar buttons,
 * before and after resizing; and the lookup combo's warning when it has no lookup table.
 */
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/form.h"
#include "platform/ui/lookupcombo.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/panel.h"
#include "platform/ui/qtportuguese.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "tests/support/modal.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// One message-box case: the dialog type, its button flags, which button to press, and the expected
// title and result.
struct BoxCase {
    const char* name;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    QMessageBox::StandardButton press;   // NoButton: Esc
    QString title;
    int result;
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, TitleButtonsAndResult)
{
    const BoxCase& c = GetParam();
    auto seen = std::make_shared<modal::SeenBox>();
    // c is captured by reference. This is valid because MessageDlg runs modally and returns before
    // the test body ends.
    modal::Expect([&c, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // A failed ASSERT here returns only from the action. The box is left up and fails again at
        // the driver's timeout.
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        // Esc maps to the dismissing button: mrNo for Yes/No, mrOk for OK alone, and mrCancel for
        // OK/Cancel, as the cases below expect.
        if (c.press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            modal::PressButton(box, c.press);
    });
    EXPECT_EQ(MessageDlg("Deseja excluir o registro?", c.type, c.buttons), c.result);
    EXPECT_EQ(seen->title, c.title);
}

// The last argument names each instance after its case, for example ConfirmEscIsNo.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxes,
    testing::Values(
        BoxCase{"ConfirmYes", TMsgDlgType::mtConfirmation, mbYes | mbNo, QMessageBox::Yes, "Confirmação", mrYes},
        BoxCase{"ConfirmNo", TMsgDlgType::mtConfirmation, mbYes | mbNo, QMessageBox::No, "Confirmação", mrNo},
        BoxCase{"ConfirmEscIsNo", TMsgDlgType::mtConfirmation, mbYes | mbNo, QMessageBox::NoButton, "Confirmação", mrNo},
        BoxCase{"WarningOk", TMsgDlgType::mtWarning, mbOK, QMessageBox::Ok, "Aviso", mrOk},
        BoxCase{"ErrorEscIsOk", TMsgDlgType::mtError, mbOK, QMessageBox::NoButton, "Erro", mrOk},
        BoxCase{"InformationCancel", TMsgDlgType::mtInformation, mbOK | mbCancel, QMessageBox::NoButton, "Informação", mrCancel}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// Qt's own texts in Brazilian Portuguese: Sim and Não, with Alt+S for Sim;
// the text shown as written, never read as markup.
TEST(MessageBoxPortuguese, SimNaoAltSAndPlainText)
{
    ASSERT_TRUE(UseQtPortuguese());
    QStringList buttons;
    auto text = std::make_shared<modal::SeenBox>();
    modal::Expect([&buttons, text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        text->text = box->text();
        text->format = box->textFormat();
        // Alt+S triggers the &Sim mnemonic, so the dialog returns mrYes.
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    });
    EXPECT_EQ(MessageDlg("<b>abc</b><script>x</script>", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrYes);
    // The buttons are sorted because a message box orders them by platform style.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"&Não", "&Sim"}));
    // The markup comes back unchanged with PlainText format, so the tags are shown as text, not
    // rendered.
    EXPECT_EQ(text->text, "<b>abc</b><script>x</script>");
    EXPECT_EQ(text->format, Qt::PlainText);
}

TEST(ApplicationMessageBox, MapsFlagsToBox)
{
    TApplication application;
    auto box = modal::ExpectMessageBox(QMessageBox::No);
    // MB_YESNO with MB_ICONQUESTION must give Yes and No buttons with the Question icon; pressing
    // No yields IDNO.
    EXPECT_EQ(application.MessageBox("Continuar?", "Atenção", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(box->title, "Atenção");
    EXPECT_EQ(box->icon, QMessageBox::Question);
    EXPECT_EQ(box->format, Qt::PlainText);
}

class BandForm : public TForm {
public:
    // The client area is 398 by 210. The top band takes 37 and the bottom 29, so the client panel
    // is 210 − 37 − 29 = 144 high, starting at y 37, with the bottom panel at 210 − 29 = 181.
    explicit BandForm(QObject* owner) : TForm(owner)
    {
        SetClientSize(398, 210);
        band = new TPanel(this);
        SetAlign(band, TAlign::alTop);
        SetSize(band, 10, 37);
        bottom = new TPanel(this);
        SetAlign(bottom, TAlign::alBottom);
        SetSize(bottom, 10, 29);
        client = new TPanel(this);
        SetAlign(client, TAlign::alClient);
        toolBar = new TToolBar(bottom);
        SetAlign(toolBar, TAlign::alTop);
        SetSize(toolBar, 10, 29);
        // Three buttons of widths 67, 67 and 68, then a divider, then a fourth button of 68.
        for (int width : {67, 67, 68}) {
            auto* b = new TSpeedButton(toolBar);
            SetSize(b, width, 25);
            buttons << b;
        }
        divider = new TToolDivider(toolBar);
        buttons << new TSpeedButton(toolBar);
        SetSize(buttons.back(), 68, 25);
    }
    TPanel *band, *bottom, *client;
    TToolBar* toolBar;
    TToolDivider* divider;
    QList<TSpeedButton*> buttons;
};

TEST(ControlAlignment, StacksAlignedControlsAndFollowsResizes)
{
    TApplication application;
    auto* form = CreateForm<BandForm>(&application);
    EXPECT_EQ(form->band->geometry(), QRect(0, 0, 398, 37));
    EXPECT_EQ(form->bottom->geometry(), QRect(0, 181, 398, 29));
    EXPECT_EQ(form->client->geometry(), QRect(0, 37, 398, 144));

    // At 500 by 300, the bottom panel moves to 300 − 29 = 271 and the client panel grows to 300 −
    // 37 − 29 = 234.
    form->SetClientSize(500, 300);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->bottom->geometry(), QRect(0, 271, 500, 29));
    EXPECT_EQ(form->client->geometry(), QRect(0, 37, 500, 234));
}

TEST(ControlAlignment, ToolBarPlacesItemsLeftToRightAndReflowsOnResize)
{
    TApplication application;
    auto* form = CreateForm<BandForm>(&application);
    QList<int> lefts;
    for (auto* b : form->buttons)
        lefts << b->x();
    // Buttons sit at 0, 67 and 67 + 67 = 134. The third ends at 134 + 68 = 202, where the 8-wide
    // divider begins, so the fourth starts at 210.
    EXPECT_EQ(lefts, QList<int>({0, 67, 134, 210}));
    // Inside the 29-high toolbar, the divider sits 2 from the top and is 22 high.
    EXPECT_EQ(form->divider->geometry(), QRect(202, 2, 8, 22));
    // Widening the first button by 3 shifts everything after it, so the fourth button moves from
    // 210 to 213 and stays at y 2.
    SetSize(form->buttons[0], 70, 25);
    EXPECT_EQ(form->buttons[3]->x(), 213);
    EXPECT_EQ(form->buttons[3]->y(), 2);
}

TEST(LookupCombo, WithoutLookupTableWarnsAndRaisesNoCloseUp)
{
    TApplication application;
    auto* form = CreateForm<BandForm>(&application);
    // The combo is given no lookup table.
    auto* combo = new TwwDBLookupComboDlg(form->client);
    bool closedUp = false;
    combo->OnCloseUp = [&](QObject*, TDataSet*, TDataSet*, bool) { closedUp = true; };
    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    combo->setFocus();
    // With no lookup table, F4 shows a warning box instead of a drop-down, and OnCloseUp must not
    // fire.
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(box->text, "Nenhuma tabela de pesquisa foi informada!");
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_FALSE(closedUp);
}

}  // namespace
