#pragma once
#include "framework/C_Global_Form5.h"
#include "platform/ui/menu.h"
#include "platform/ui/speedbutton.h"

// The Enter-key rule of the module's windows, for a typed character:
//  - in a TDBGrid, Enter selects the next column (or the first after the
//    last) and still reaches the grid;
//  - in a memo, Enter reaches the memo;
//  - anywhere else it is consumed and the focus moves to the next tab stop.
// Other characters pass unchanged.
void EnterKeyRule(TForm& form, QChar& key);

// The ordinary window of the module: the band with the Sair button, Esc and
// the right-click menu item Sair closing it, and Enter moving to the next field.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QObject* owner);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;

    virtual void FormCreate(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    // Performs a click on B_Sair, whatever its click reaction is at the time.
    virtual void Sair1Click(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
};
