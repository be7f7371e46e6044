/*
 * Implements TForm windows and a process-wide FormEvents watcher. FormEvents follows the focus so
 * it can filter the focused control's key presses, giving control menus, window menu shortcuts and
 * key preview their turns in that order. It also records the last focus window, so OnActivate
 * fires only when coming from another non-modal window. TForm maps border style and icons to Qt
 * window flags and turns outer sizes into client sizes. ShowModal runs a private event loop that
 * SetModalResult ends, Close routes closing through OnClose, and reactions go through React.
 * LiveForms lists every constructed form not yet destroyed, for FindGlobalForm.
 */
#include "platform/ui/form.h"

#include "platform/ui/application.h"
#include "platform/ui/component.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/modalscope.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Classic frame metrics, to turn the outer sizes of the layouts into client sizes.
constexpr int kCaptionHeight = 19;
// Per-side frame width, subtracted twice from each outer dimension.
constexpr int kSizeableFrame = 4;
constexpr int kFixedFrame = 3;
// Name of the dynamic property that ~TForm sets and IsDestroying reads.
const char* const kDestroyingProperty = "_destroying";

// A function-local static, so the list exists before the first form is constructed.
QList<TForm*>& LiveForms()
{
    static QList<TForm*> forms;
    return forms;
}

}  // namespace

// Process-wide watcher of activation and focus, for all windows.
//  - Remembers the window active before the current activation and whether it
//    was modal, so that returning from a modal window is no activation.
//  - Sits on the focused control as an event filter, so that a window with key
//    preview sees typed characters first and its menu shortcuts win over the
//    control's own use of the key.
class FormEvents : public QObject {
public:
    static FormEvents& Instance()
    {
        // QPointer lets a new watcher be built if qApp, its parent, has deleted the old one.
        static QPointer<FormEvents> instance;
        if (!instance)
            instance = new FormEvents;
        return *instance;
    }

    // Whether the window now being activated comes from another, non-modal window.
    bool ComesFromOtherNonModal(const TForm* form) const
    {
        // Coming back from a modal window or a popup is not an activation.
        if (lastActiveModal_)
            return false;
        // Counts when no window has been recorded yet, or when the recorded one is a different
        // window.
        return !lastActiveWasSet_ || lastActive_.data() != form->windowHandle();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key events are filtered; every other event passes through.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        auto* form = control ? qobject_cast<TForm*>(control->window()) : nullptr;
        if (!form)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A control's own menu comes first: its key reaches the control as a key press.
        if (TMenuItem* item = ControlMenuShortCut(control, PressedShortCut(key))) {
            // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing
            // a window shortcut; that KeyPress then triggers the item.
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            item->trigger();
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride)
            return form->IsMenuShortCut(key);   // unaccepted: the shortcut map gets it
        // With key preview on, a consumed character stops here and never reaches the control.
        return form->KeyPreview() && form->RunKeyPress(key);
    }

private:
    FormEvents() : QObject(qApp)
    {
        // The filter moves with the focus, so only the focused widget is watched.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old)
                old->removeEventFilter(this);
            if (now)
                now->installEventFilter(this);
        });
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            // Losing focus to no window keeps the record, so leaving the application and coming
            // back to the same window is no activation.
            if (!window)
                return;
            lastActive_ = window;
            lastActiveWasSet_ = true;
            // Popups count as modal, so closing a menu does not fire OnActivate again.
            lastActiveModal_ = window->modality() != Qt::NonModal || window->type() == Qt::Popup;
        });
    }

    QPointer<QWindow> lastActive_;
    bool lastActiveWasSet_ = false;
    bool lastActiveModal_ = false;
};

TForm::TForm(QObject* owner) : QWidget(nullptr, Qt::Window)
{
    // Creates the watcher before any window can take the focus.
    FormEvents::Instance();
    SetWindowOwner(this, owner);
    LiveForms().append(this);
    setFont(DefaultWindowFont());
    SetColor(clBtnFace);
    ApplyWindowFlags();
}

TForm::~TForm()
{
    componentState_ |= csDestroying;
    // Read by the controls while QWidget frees them, when this is no TForm any more.
    setProperty(kDestroyingProperty, true);
    LiveForms().removeAll(this);
}

QObject* TForm::Owner() const
{
    return OwnerOf(this);
}

QObject* TForm::FindComponent(const QString& name) const
{
    return ::FindComponent(this, name);
}

void TForm::EndLoading()
{
    // csLoading is cleared before Loaded, so IsLoading is already false for controls that Loaded
    // touches.
    componentState_ &= ~csLoading;
    Loaded();
}

void TForm::RunCreate()
{
    // Set before the reaction, so OnDestroy still runs when OnCreate fails inside React.
    created_ = true;
    React(this, [this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::RunDestroy()
{
    // OnDestroy runs at most once, and only for a window whose creation step ran.
    if (!created_ || destroyed_)
        return;
    destroyed_ = true;
    React(this, [this] {
        if (OnDestroy)
            OnDestroy(this);
    });
}

void TForm::SetClientSize(int width, int height)
{
    // Non-sizeable styles pin the size, so the user cannot resize the window.
    if (borderStyle_ == TBorderStyle::bsSizeable)
        resize(width, height);
    else
        setFixedSize(width, height);
}

void TForm::SetOuterSize(int width, int height)
{
    // Example: bsSingle with an outer size of 400x300 gives a client of 400-6 by 300-6-19, which
    // is 394x275; bsNone keeps the full size.
    int frame = 0;
    int caption = kCaptionHeight;
    switch (borderStyle_) {
    case TBorderStyle::bsSizeable: frame = kSizeableFrame; break;
    case TBorderStyle::bsSingle: frame = kFixedFrame; break;
    case TBorderStyle::bsNone: caption = 0; break;
    }
    SetClientSize(width - 2 * frame, height - 2 * frame - caption);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    if (style == TBorderStyle::bsSizeable) {
        // Removes a size that an earlier non-sizeable style had pinned.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_ & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (borderIcons_ & biMinimize)
            flags |= Qt::WindowMinimizeButtonHint;
        if (borderIcons_ & biMaximize)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // setWindowFlags hides a visible widget, so the window is shown again if it was visible.
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

QColor TForm::Color() const
{
    return BackgroundColor(this);
}

void TForm::SetColor(const QColor& color)
{
    SetBackgroundColor(this, color);
}

QColor TForm::FontColor() const
{
    return ::FontColor(this);
}

void TForm::SetFontColor(const QColor& color)
{
    ::SetFontColor(this, color);
}

void TForm::SetPopupMenu(TPopupMenu* menu)
{
    if (popupMenu_)
        popupMenu_->Detach(this);
    popupMenu_ = menu;
    if (menu)
        menu->Attach(this);
}

void TForm::PlaceOnScreen()
{
    // Centres the window only the first time it is shown, so a window the user moved stays where
    // it is.
    if (placed_ || position_ != TPosition::poScreenCenter)
        return;
    placed_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: an available area centred at (960,520) and a 400x300 window put the top-left
        // corner at (760,370).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TForm::Show()
{
    if (!isVisible()) {
        PlaceOnScreen();
        show();
    }
    raise();
    activateWindow();
    // Some platforms keep a hidden window as their focus window and then
    // ignore the request to activate it again when it is shown.
    if (QGuiApplication::focusWindow() == windowHandle() && QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
}

int TForm::ShowModal()
{
    // Throws for a window that is already modal or visible.
    if (modal_ || isVisible())
        throw Exception(QStringLiteral("Uma janela visível não pode se tornar modal"));

    TApplication* application = ApplicationOf(this);
    // An application termination ends the loop with mrCancel.
    const auto terminated = [application] { return application && application->Terminated(); };
    QMetaObject::Connection onTerminate;
    if (application)
        onTerminate = connect(application, &TApplication::terminateRequested, this, [this] { SetModalResult(mrCancel); });

    ModalScope scope;
    QEventLoop loop;
    modalResult_ = mrNone;
    modal_ = true;
    modalLoop_ = &loop;
    // Whatever way ShowModal is left, the window stops being modal.
    struct Restore {
        TForm* form;
        QMetaObject::Connection connection;
        ~Restore()
        {
            QObject::disconnect(connection);
            form->modal_ = false;
            form->modalLoop_ = nullptr;
            form->hide();
            form->setWindowModality(Qt::NonModal);
        }
    } restore{this, onTerminate};

    // Set before Show, because Qt applies window modality when the window is shown.
    setWindowModality(Qt::ApplicationModal);
    Show();
    for (;;) {
        // A result set before the loop starts, for instance by OnShow, skips exec. A result that
        // OnClose refuses with caNone is cleared, and the loop runs again.
        if (modalResult_ == mrNone && !terminated())
            loop.exec(QEventLoop::DialogExec);
        if (terminated())
            modalResult_ = mrCancel;
        if (modalResult_ != mrNone) {
            if (CloseModal())
                break;
            modalResult_ = mrNone;
        }
    }
    return modalResult_;
}

bool TForm::CloseModal()
{
    // Without OnClose the window is hidden.
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone)
        return false;
    // Deletion is deferred, so Restore can still hide the window as ShowModal returns.
    if (action == TCloseAction::caFree)
        Release();
    return true;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    // Only a non-zero result quits the loop; mrNone leaves it running.
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

void TForm::Close()
{
    if (modal_) {
        // A modal window closes by ending ShowModal, which then consults OnClose through
        // CloseModal.
        SetModalResult(mrCancel);
        return;
    }
    // A close reaction that closes again does not start over.
    if (closing_)
        return;
    TCloseAction action = TCloseAction::caHide;
    {
        closing_ = true;
        // Reset clears closing_ even if OnClose throws.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{closing_};
        if (OnClose)
            OnClose(this, action);
    }
    switch (action) {
    case TCloseAction::caNone: break;
    case TCloseAction::caHide: hide(); break;
    case TCloseAction::caMinimize: showMinimized(); break;
    case TCloseAction::caFree: Release(); break;
    }
}

void TForm::Release()
{
    deleteLater();
}

QWidget* TForm::ActiveControl() const
{
    QWidget* focused = focusWidget();
    // Focus on the window itself counts as no active control.
    return focused == this ? nullptr : focused;
}

void TForm::SetActiveControl(QWidget* control)
{
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

QWidget* TForm::FindNextControl(QWidget* current, bool forward, bool checkTabStop) const
{
    auto* self = const_cast<TForm*>(this);
    const auto eligible = [&](QWidget* w) {
        // Skips the window itself, controls in nested windows, and controls that pass their focus
        // to a proxy.
        if (w == self || w->window() != self || w->focusProxy())
            return false;
        if (!w->isVisibleTo(self) || !w->isEnabled())
            return false;
        // With checkTabStop only tab-reachable controls qualify; otherwise any control that
        // accepts focus does.
        return checkTabStop ? (w->focusPolicy() & Qt::TabFocus) != 0 : w->focusPolicy() != Qt::NoFocus;
    };
    QWidget* start = current ? current : self;
    for (QWidget* w = start;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Stops at a break in the chain, or after a full turn back to the start.
        if (!w || w == start)
            break;
        if (eligible(w))
            return w;
    }
    // After a full turn, current is kept when it is the only eligible control; otherwise the
    // result is null.
    return current && eligible(current) ? current : nullptr;
}

void TForm::SelectNext(QWidget* current, bool forward, bool checkTabStop)
{
    if (QWidget* next = FindNextControl(current, forward, checkTabStop))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // A pending activation from a show by code fires wherever the focus came from; the flag is
        // consumed each time.
        const bool fire = activationPending_ || FormEvents::Instance().ComesFromOtherNonModal(this);
        activationPending_ = false;
        const bool handled = QWidget::event(event);
        if (fire)
            React(this, [this] {
                if (OnActivate)
                    OnActivate(this);
            });
        return handled;
    }
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The close box is the ordinary close; Close decides what happens.
    event->ignore();
    // Runs through React like the other reactions, so a failing OnClose goes to the dispatcher.
    React(this, [this] { Close(); });
}

void TForm::showEvent(QShowEvent* event)
{
    // A show by code makes the next activation fire OnActivate; spontaneous shows, such as
    // restoring from minimised, do not.
    if (!event->spontaneous())
        activationPending_ = true;
    QWidget::showEvent(event);
    if (!event->spontaneous() && OnShow)
        React(this, [this] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent* event)
{
    // Hiding a modal window by code before it has a result ends ShowModal with mrCancel.
    if (!event->spontaneous() && modal_ && modalResult_ == mrNone)
        SetModalResult(mrCancel);
    QWidget::hideEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Characters typed into a control reach the window only through key preview.
    QWidget* focused = QApplication::focusWidget();
    // Applies only when the window itself has the focus; keys aimed at controls already passed
    // through FormEvents.
    if ((!focused || focused == this) && RunKeyPress(event))
        return;
    QWidget::keyPressEvent(event);
}

void TForm::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_)
        popupMenu_->Popup(event->globalPos());
    else
        QWidget::contextMenuEvent(event);
}

bool TForm::RunKeyPress(QKeyEvent* event)
{
    QChar key = TypedChar(event);
    // Keys that yield no character, and windows without OnKeyPress, leave the key to normal
    // handling.
    if (key.isNull() || !OnKeyPress)
        return false;
    // Stays true only if React stops OnKeyPress before it returns.
    bool failed = true;
    React(this, [&] {
        OnKeyPress(this, key);
        failed = false;
    });
    // A character the reaction failed on goes no further.
    return failed || key.isNull();
}

bool TForm::IsMenuShortCut(const QKeyEvent* event) const
{
    return popupMenu_ && popupMenu_->IsShortCut(PressedShortCut(event));
}

TForm* FindGlobalForm(const QString& name)
{
    // Case-insensitive match; the first in creation order wins.
    for (TForm* form : LiveForms())
        if (form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

namespace {

bool WindowStateHas(const QWidget* component, int flag)
{
    // A component outside any TForm window reports no state.
    auto* form = component ? qobject_cast<const TForm*>(component->window()) : nullptr;
    return form && (form->ComponentState() & flag);
}

}  // namespace

bool IsLoading(const QWidget* component)
{
    return WindowStateHas(component, csLoading);
}

bool IsDestroying(const QWidget* component)
{
    // Reads the property instead of casting, because the cast no longer works once ~TForm has run.
    return component && component->window()->property(kDestroyingProperty).toBool();
}
