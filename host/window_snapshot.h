#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

// Saves a PNG of the first window that shows (a modal one, or the active
// top-level window), then closes it, so that a run ends by itself.
class WindowSnapshot : public QObject {
    Q_OBJECT
public:
    explicit WindowSnapshot(QString path);
    bool Saved() const { return saved_; }

private:
    void Poll();

    QString path_;
    QTimer timer_;
    bool saved_ = false;
};
