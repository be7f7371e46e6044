#pragma once
#include "platform/ui/wincontrol.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

class TPopupMenu;

enum class TEditCharCase { ecNormal, ecUpperCase };

// A single-line edit box.
class TEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    int MaxLength() const { return maxLength(); }
    void SetMaxLength(int length);   // 0: no limit
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // ecUpperCase turns every letter typed into a capital.
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange;   // the text changed, by the user or by code

private:
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

// Any multi-line text box: Enter in it makes a new line.
class TCustomMemo : public TWinControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TCustomMemo(QWidget* parent);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    QStringList Lines() const;
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // The context menu (mouse or menu key) in place of the standard one; the
    // shortcuts of its items work anywhere in the memo's window.
    TPopupMenu* PopupMenu() const { return popupMenu_.data(); }
    void SetPopupMenu(TPopupMenu* menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A key the window's shortcuts left alone may still be one of the menu's.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TPopupMenu> popupMenu_;
};

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    using TCustomMemo::TCustomMemo;
};
