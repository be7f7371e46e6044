#pragma once
#include "platform/base/exception.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

using TExceptionEvent = std::function<void(QObject* Sender, const Exception& E)>;

// One per module: the library has its own, distinct from the host's (there is
// one QApplication in the process). It owns the long-lived windows, holds the
// exception hook and takes the terminate request.
class TApplication : public QObject {
    Q_OBJECT
public:
    explicit TApplication(QObject* parent = nullptr);
    ~TApplication() override;

    // The exception hook; unset, failures go to the standard error box.
    TExceptionEvent OnException;

    // What the reaction dispatcher calls: the silent abort is dropped, the
    // rest goes to the hook or to the standard error box. A failure of the
    // hook itself is shown in the standard box after the original message.
    void HandleException(QObject* sender, const Exception& exception);
    // The standard error box: the message (with a full stop added) under Title.
    void ShowException(const Exception& exception);

    // Processes the window messages already waiting.
    static void ProcessMessages();

    // A terminate request: modal windows of this application end with
    // mrCancel, and the owner is told through terminateRequested.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The hidden top-level window of the application.
    void CreateHandle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    QWidget* Handle() const { return handle_.data(); }

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // A Windows-style message box: MB_* flags in, ID* results out.
    int MessageBox(const QString& text, const QString& caption, int flags);

signals:
    void terminateRequested();

private:
    bool terminated_ = false;
    QPointer<QWidget> handle_;
    QString title_ = QStringLiteral("Erro");
};

// The application that owns `component`, through the owner chain; null when none.
TApplication* ApplicationOf(const QObject* component);

// The standard error box for failures with no application to handle them.
void ShowStandardError(const Exception& exception, const QString& title = QStringLiteral("Erro"));
