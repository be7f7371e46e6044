#pragma once
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Acts on the next modal window once it is up; call it just before the code
// that shows the window. Should no modal window appear within the timeout, or
// the answer leave it open, the test fails and the window is closed, so that
// nothing hangs.
inline void AnswerModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
{
    struct Watch : QObject {
        QTimer timer;
        QDeadlineTimer deadline;
        QPointer<QWidget> modal;
        bool answered = false;
        void End()
        {
            timer.stop();
            deleteLater();
        }
    };
    auto* watch = new Watch;
    watch->deadline = QDeadlineTimer(timeoutMs);
    QObject::connect(&watch->timer, &QTimer::timeout, watch, [watch, answer = std::move(answer)] {
        if (!watch->answered) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                watch->answered = true;
                watch->modal = modal;
                answer(modal);
            } else if (watch->deadline.hasExpired()) {
                ADD_FAILURE() << "no modal window appeared";
                watch->End();
            }
            return;
        }
        if (!watch->modal || !watch->modal->isVisible()) {
            watch->End();
        } else if (watch->deadline.hasExpired()) {
            ADD_FAILURE() << "the modal window was left open";
            watch->modal->close();
            watch->End();
        }
    });
    watch->timer.start(10);
}
