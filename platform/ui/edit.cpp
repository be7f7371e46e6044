/*
 * Wraps Qt's line editor and plain-text editor. TEdit turns user-typed text into capitals when
 * CharCase asks for it, and reports each text change through OnChange, dispatched by React.
 * TCustomMemo lets Tab move the focus, and sends its context menu and its key presses to an
 * attached TPopupMenu, which it detaches when the menu is replaced.
 */
#include "platform/ui/edit.h"

#include "platform/ui/menu.h"

#include <QContextMenuEvent>

TEdit::TEdit(QWidget* parent) : TWinControl<QLineEdit>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only user edits emit textEdited, so text set by SetText keeps its case; text that is
        // already upper case is left alone.
        if (charCase_ != TEditCharCase::ecUpperCase || text == text.toUpper())
            return;
        // setText moves the cursor to the end, so it is saved and restored: typing 'x' at position
        // 1 of "AB" gives "AxB", and the cursor stays at 2.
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
    // Zero or a negative length means no limit, which maps to 32767, the largest length QLineEdit
    // accepts by default.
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
    // An empty memo has no lines rather than one empty line; a trailing newline adds an empty last
    // entry.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TCustomMemo::SetPopupMenu(TPopupMenu* menu)
{
    // The previous menu is detached first, so it stops serving this memo.
    if (popupMenu_)
        popupMenu_->Detach(this);
    popupMenu_ = menu;
    if (menu)
        menu->Attach(this);
}

void TCustomMemo::keyPressEvent(QKeyEvent* event)
{
    // A key matching one of the menu's shortcuts triggers that item and is not typed into the
    // memo.
    if (popupMenu_ && popupMenu_->ClickShortCut(PressedShortCut(event))) {
        event->accept();
        return;
    }
    TWinControl<QPlainTextEdit>::keyPressEvent(event);
}

void TCustomMemo::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->Popup(event->globalPos());
    else
        TWinControl<QPlainTextEdit>::contextMenuEvent(event);
}
