#include "host/window_watch.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <algorithm>

namespace {

bool AWindowShows()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

// Looks again each time a window hides (a freed window hides first), once
// that event is through: a window may hide as another one shows.
class LastWindowWatch : public QObject {
public:
    explicit LastWindowWatch(QEventLoop& loop) : loop_(loop) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QMetaObject::invokeMethod(this, [this] { if (!AWindowShows()) loop_.quit(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void RunWhileAWindowShows()
{
    if (!AWindowShows())
        return;
    QEventLoop loop;
    LastWindowWatch watch(loop);
    loop.exec();
}
