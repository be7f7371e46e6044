/*
 * Drives modal windows in tests through one Driver whose 10 ms timer polls for the active pop-up
 * or modal window. Each window first seen gets a deadline. If an expectation is queued, the front
 * one is taken, run on the next loop turn, and the deadline restarts. A window still up when its
 * deadline passes fails the test and is force-closed. A gtest listener fails any test that ends
 * with expectations left, then clears them.
 */
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace modal {
namespace {

// answered marks that a window has already taken an expectation, so each window gets at most one.
struct Watched {
    QPointer<QWidget> window;
    QDeadlineTimer deadline;
    bool answered = false;
};

class Driver : public QObject {
public:
    // The Driver is parented to qApp, so it is deleted with the application. The QPointer then
    // turns null, and the next call builds a fresh Driver for the next application.
    static Driver& Instance()
    {
        static QPointer<Driver> instance;
        if (!instance)
            instance = new Driver;
        return *instance;
    }

    std::deque<std::function<void(QWidget*)>> expectations;
    // The timeout is in milliseconds. It is read when a window is first watched and again when it
    // is answered, so SetTimeout affects only deadlines set after it.
    int timeout = 5000;

private:
    Driver() : QObject(qApp)
    {
        auto* timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [this] { Poll(); });
        timer->start();
    }

    static QWidget* CurrentModal()
    {
        // A pop-up such as a menu is taken first, since it can be open above a modal window.
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        return QApplication::activeModalWidget();
    }

    static QString Describe(QWidget* window)
    {
        if (auto* box = qobject_cast<QMessageBox*>(window))
            return QStringLiteral("message box \"%1\": %2").arg(box->windowTitle(), box->text());
        return QStringLiteral("%1 \"%2\" (%3)")
            .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle(), window->objectName());
    }

    // A window may refuse close(), so it is hidden as well to take it off screen.
    static void ForceClose(QWidget* window)
    {
        window->close();
        if (window->isVisible())
            window->hide();
    }

    void Poll()
    {
        // Forget windows that went away, so that a window shown again is new.
        std::erase_if(watched_, [](const Watched& w) { return !w.window || !w.window->isVisible(); });

        QWidget* window = CurrentModal();
        if (!window)
            return;
        auto it = std::find_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.window == window; });
        // The event filter lets a Hide drop the entry at once, before the next poll.
        if (it == watched_.end()) {
            window->installEventFilter(this);
            watched_.push_back({window, QDeadlineTimer(timeout), false});
            it = watched_.end() - 1;
        }
        // While the queue is empty, an unanswered window just waits until its deadline expires.
        if (!it->answered && !expectations.empty()) {
            it->answered = true;
            it->deadline = QDeadlineTimer(timeout);
            auto action = std::move(expectations.front());
            expectations.pop_front();
            // Run on the next loop turn, so that a window the action opens is
            // watched too.
            QPointer<QWidget> target = window;
            // If the window is destroyed before the next loop turn, the QPointer is null. The
            // action is then dropped, and its expectation is used up.
            QTimer::singleShot(0, this, [action = std::move(action), target] {
                if (target)
                    action(target);
            });
            return;
        }
        // An unanswered window fails after timeout counted from when it was first seen. An
        // answered one fails after timeout counted from its answer.
        if (it->deadline.hasExpired()) {
            ADD_FAILURE() << (it->answered ? "Modal window still up after its answer: "
                                           : "Modal window nobody answered: ")
                          << Describe(window).toStdString();
            ForceClose(window);
        }
    }

    // A window that hides is forgotten at once: shown again, it is new.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            object->removeEventFilter(this);
            std::erase_if(watched_, [object](const Watched& w) { return w.window == object; });
        }
        // Returning false lets every event, Hide included, go on to the window.
        return false;
    }

    std::vector<Watched> watched_;
};

// Fails a test that leaves expectations unused, and clears them.
class EndOfTestCheck : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        // Without an application the check is skipped, so Instance does not build a Driver with no
        // parent.
        if (!QCoreApplication::instance())
            return;
        auto& driver = Driver::Instance();
        if (!driver.expectations.empty()) {
            ADD_FAILURE() << driver.expectations.size() << " expected modal window(s) never came up";
            driver.expectations.clear();
        }
    }
};

// This runs during static initialisation, so the listener is in place before any test starts.
// gtest owns the listener from then on.
const bool listenerInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new EndOfTestCheck);
    return true;
}();

}  // namespace

void Expect(std::function<void(QWidget*)> action)
{
    Driver::Instance().expectations.push_back(std::move(action));
}

std::shared_ptr<SeenBox> ExpectMessageBox(QMessageBox::StandardButton button)
{
    // The shared_ptr lets the test read what was seen after the action has run and been dropped.
    auto seen = std::make_shared<SeenBox>();
    Expect([seen, button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A window of the wrong kind is closed, so the test reports one failure instead of also
        // waiting for the timeout.
        if (!box) {
            ADD_FAILURE() << "Expected a message box, got " << window->metaObject()->className();
            window->close();
            return;
        }
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->buttons.append(box->standardButton(b));
        PressButton(box, button);
    });
    return seen;
}

void PressButton(QWidget* window, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(window);
    QAbstractButton* pressed = box ? box->button(button) : nullptr;
    // Both a window that is no message box and a box without that button end up here.
    if (!pressed) {
        ADD_FAILURE() << "The message box has no such button";
        window->close();
        return;
    }
    pressed->click();
}

int Pending()
{
    return static_cast<int>(Driver::Instance().expectations.size());
}

void SetTimeout(int milliseconds)
{
    Driver::Instance().timeout = milliseconds;
}

}  // namespace modal
