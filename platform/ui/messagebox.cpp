/*
 * Shows a modal QMessageBox. The dialog type gives the title and icon, and the button flags give
 * standard buttons through kButtons, which also maps the pressed button back to a modal result.
 * mtCustom gets an empty title and no icon. ModalScope reactivates the previously active window
 * once the box closes.
 */
#include "platform/ui/messagebox.h"

#include "platform/ui/modalscope.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString TitleOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Aviso");
    case TMsgDlgType::mtError: return QStringLiteral("Erro");
    case TMsgDlgType::mtInformation: return QStringLiteral("Informação");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Confirmação");
    case TMsgDlgType::mtCustom: break;
    }
    return QString();
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonKind {
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    int result;
};
// Table order decides which requested button is added first and so becomes the default: Yes, then
// No, OK, Cancel.
constexpr ButtonKind kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
};

}  // namespace

int MessageDlgTitled(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox box(IconOf(type), title, message);
    box.setObjectName(QStringLiteral("MessageDlg"));
    // Server and user texts are shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* first = nullptr;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    for (const ButtonKind& kind : kButtons) {
        // Flags outside the four known bits are ignored.
        if (!(buttons & kind.button))
            continue;
        QAbstractButton* button = box.addButton(kind.standard);
        if (!first)
            first = button;
    }
    // With no known flag set, one OK button is still added so the box can be answered.
    if (!first)
        first = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(qobject_cast<QPushButton*>(first));
    // Esc answers Cancel, else No, else OK.
    for (auto candidate : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (escape == QMessageBox::NoButton && box.button(candidate))
            escape = candidate;
    // Example: mbYes|mbNo gives Yes as default and No for Esc; mbOK alone gives OK for both.
    if (escape != QMessageBox::NoButton)
        box.setEscapeButton(box.button(escape));

    ModalScope scope;
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const ButtonKind& kind : kButtons)
        if (kind.standard == pressed)
            return kind.result;
    // Any pressed button not in the table, or none at all, gives mrCancel.
    return mrCancel;
}

int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int /*helpContext*/)
{
    // helpContext is not used.
    return MessageDlgTitled(TitleOf(type), message, type, buttons);
}
