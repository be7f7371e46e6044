#pragma once
#include "platform/ui/events.h"

#include <QString>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : int {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
};
using TMsgDlgButtons = int;

// The platform's modal message box, centred on the screen, its text plain.
// The title follows the type ("Aviso", "Erro", "Informação", "Confirmação");
// returns the modal result of the button pressed (Esc answers Cancel, or No
// when there is no Cancel).
int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// The same with a title of the caller's.
int MessageDlgTitled(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons);

// Flags and results of TApplication::MessageBox.
enum : int {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
