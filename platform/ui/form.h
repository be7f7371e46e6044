#pragma once
#include "platform/ui/component.h"
#include "platform/ui/events.h"
#include "platform/ui/menu.h"
#include "platform/ui/reaction.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QEventLoop;
class QKeyEvent;

enum TComponentStateFlag : int { csLoading = 1, csDestroying = 2 };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable };
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = int;
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(QObject* Sender, TCloseAction& Action)>;

// A window. Its layout is built in code: the ancestor's constructor builds the
// ancestor's layout, then each descendant's constructor applies only its
// differences, properties in their published order. csLoading is set while the
// constructors run. Create windows with CreateForm, which ends the loading and
// then runs the creation step through the reaction dispatcher.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QObject* owner);
    ~TForm() override;

    QObject* Owner() const;
    int ComponentState() const { return componentState_; }
    QObject* FindComponent(const QString& name) const;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width) { SetClientSize(width, height()); }
    void SetClientHeight(int height) { SetClientSize(width(), height); }
    void SetClientSize(int width, int height);
    // The outer size, title bar and frame included (classic frame metrics).
    void SetOuterSize(int width, int height);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    QColor Color() const;
    void SetColor(const QColor& color);
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // With key preview on, the window sees each typed character (OnKeyPress)
    // before the focused control; setting the character to 0 consumes it.
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    // The right-click menu; the shortcuts of its items work anywhere in the window.
    TPopupMenu* PopupMenu() const { return popupMenu_.data(); }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnShow;   // each time the window is shown, before it is painted
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TKeyPressEvent OnKeyPress;

    // Shows the window modally and returns its modal result; closing it gives mrCancel.
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result ends ShowModal.
    void SetModalResult(int result);
    void Show();
    void Hide() { hide(); }
    // The ordinary close: a modal window ends with mrCancel; otherwise
    // OnClose chooses hide (default), free, minimise or nothing.
    void Close();
    // Frees the window once the messages already queued have been processed.
    void Release();

    // The focused control of the window; null when none.
    QWidget* ActiveControl() const;
    void SetActiveControl(QWidget* control);
    // The next control in tab order after `current` (all nesting levels,
    // wrapping around); from the start when `current` is null.
    QWidget* FindNextControl(QWidget* current, bool forward, bool checkTabStop) const;
    void SelectNext(QWidget* current, bool forward, bool checkTabStop);

protected:
    // The end of the layout: failures here make the creation fail.
    virtual void Loaded() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void RunDestroy();

private:
    template <class F>
    friend F* CreateForm(QObject* owner);
    friend class FormEvents;

    void EndLoading();
    void RunCreate();
    bool CloseModal();
    void ApplyWindowFlags();
    void PlaceOnScreen();
    bool RunKeyPress(QKeyEvent* event);   // true when the character was consumed
    bool IsMenuShortCut(const QKeyEvent* event) const;

    int componentState_ = csLoading;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = TPosition::poDesigned;
    bool keyPreview_ = false;
    QPointer<TPopupMenu> popupMenu_;
    bool created_ = false;
    bool destroyed_ = false;
    bool placed_ = false;
    bool activationPending_ = false;
    bool modal_ = false;
    bool closing_ = false;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};

// Every window is created as the most derived class below, so that its
// destruction step runs while the whole window still exists.
template <class F>
class TFormInstance final : public F {
public:
    using F::F;
    ~TFormInstance() override { this->RunDestroy(); }
};

// Builds the window (ancestor layouts first), ends its loading, then runs its
// creation step: a failure there goes to the exception hook and the window is
// created all the same. A failure while building the layout fails the creation.
template <class F>
F* CreateForm(QObject* owner)
{
    std::unique_ptr<TFormInstance<F>> form(new TFormInstance<F>(owner));
    static_cast<TForm*>(form.get())->EndLoading();
    F* created = form.release();
    static_cast<TForm*>(created)->RunCreate();
    return created;
}

// The window of that name among all live windows, as layouts that name
// another window's components resolve it; null when none.
TForm* FindGlobalForm(const QString& name);
// Whether `component` sits in a window whose layout is still being read.
bool IsLoading(const QWidget* component);
// Whether `component` sits in a window that is being freed: its controls
// then no longer follow their data.
bool IsDestroying(const QWidget* component);
