#include "platform/ui/edit.h"

TEdit::TEdit(QWidget* parent) : TWinControl<QLineEdit>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TEdit::SetMaxLength(int length)
{
    setMaxLength(length > 0 ? length : 32767);
}

TCustomMemo::TCustomMemo(QWidget* parent) : TWinControl<QPlainTextEdit>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
}

QStringList TCustomMemo::Lines() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
