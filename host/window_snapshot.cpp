/*
 * Checks every 100 ms for a window to capture: the active modal widget, or else the last visible
 * titled top-level window. Once one shows, polling stops, and the window is repainted, saved as a
 * PNG at path_, and then closed.
 */
#include "host/window_snapshot.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

WindowSnapshot::WindowSnapshot(QString path) : path_(std::move(path))
{
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &WindowSnapshot::Poll);
    timer_.start();
}

void WindowSnapshot::Poll()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window) {
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->isVisible() && !candidate->windowTitle().isEmpty()) window = candidate;
    }
    if (!window || !window->isVisible()) return;

    timer_.stop();
    window->repaint();
    saved_ = window->grab().save(path_, "PNG");
    if (!saved_) std::fprintf(stderr, "zepra: não foi possível gravar %s\n", qPrintable(path_));
    window->close();
}
