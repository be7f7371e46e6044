#include "platform/ui/edit.h"

TEdit::TEdit(QWidget* parent) : TWinControl<QLineEdit>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (charCase_ != TEditCharCase::ecUpperCase || text == text.toUpper())
            return;
        const int cursor = cursorPosition();
        setText(text.toUpper());
        setCursorPosition(cursor);
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            React(this, [this] { OnChange(this); });
    });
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
