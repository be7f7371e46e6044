/*
 * Implements the Enter-key rule and the ordinary window over the band layout. The window has a
 * Sair button in the band's toolbar and a popup menu whose Sair item, also reached by Esc, clicks
 * that button. It also turns on key preview, and its key reaction applies the rule.
 */
#include "framework/C_Form5.h"

#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/edit.h"
#include "platform/ui/graphics.h"

void EnterKeyRule(TForm& form, QChar& key)
{
    // Character 13 is the carriage return that Enter types.
    if (key != QChar(13))
        return;
    QWidget* active = form.ActiveControl();
    if (auto* grid = qobject_cast<TDBGrid*>(active)) {
        const int last = static_cast<int>(grid->Columns().size()) - 1;
        // With three columns, index 2 wraps to 0; with no columns, last is -1 and the index is set
        // to 0.
        grid->SetSelectedIndex(grid->SelectedIndex() < last ? grid->SelectedIndex() + 1 : 0);
        return;
    }
    if (qobject_cast<TCustomMemo*>(active))
        return;
    // Cleared so that the control never receives the Enter.
    key = QChar();
    form.SelectNext(active, true, true);
}

TF_Single_Form5::TF_Single_Form5(QObject* owner) : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    SetBorderIcons(biSystemMenu | biMinimize);
    SetBorderStyle(TBorderStyle::bsSizeable);
    SetFontColor(clBlack);
    SetKeyPreview(true);
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };

    B_Sair = new TSpeedButton(ToolBar1);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    SetBounds(B_Sair, 1, 2, 65, 26);
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
    ::SetFontColor(B_Sair, clNavy);
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));
    B_Sair->SetShowHint(true);
    B_Sair->SetGlyphTop(true);
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Esc is the item's shortcut, so it closes the window through the same click as the button.
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    SetPopupMenu(PopupMenu3);
}

void TF_Single_Form5::FormCreate(QObject*)
{
    TApplication::ProcessMessages();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    B_Sair->Click();
}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    EnterKeyRule(*this, Key);
}
