/*
 * Routes failures raised in UI reactions to the module's application object, which hands them to a
 * hook or shows them in a standard error box. HandleCurrentException rethrows the exception being
 * handled and turns any kind into an Exception. It then finds the owning TApplication through the
 * owner chain and passes the failure to HandleException. HandleException calls OnException, or
 * shows the box when no hook is set; EAbort is dropped at each stage. The application also keeps a
 * hidden top-level window, a terminate flag with its signal, and a Windows-style MessageBox mapped
 * onto the message dialog.
 */
#include "platform/ui/application.h"

#include "platform/ui/component.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/reaction.h"

#include <QCoreApplication>
#include <QWidget>

TApplication::TApplication(QObject* parent) : QObject(parent) {}

TApplication::~TApplication()
{
    // Owned windows go while the application is whole, so that their
    // destruction reactions still find it.
    FreeOwnedWindows(this);
    // The hidden window has no parent, so it is deleted here; the QPointer gives null if the
    // window was never created or was already freed.
    delete handle_.data();
}

void TApplication::HandleException(QObject* sender, const Exception& exception)
{
    // EAbort is the silent abort and is never shown.
    if (dynamic_cast<const EAbort*>(&exception))
        return;
    if (!OnException) {
        ShowException(exception);
        return;
    }
    try {
        // Exceptions thrown by the hook are caught here so that none of them escapes the handler.
        OnException(sender, exception);
    } catch (const EAbort&) {
    } catch (const Exception& failure) {
        // The hook failed on it (say the connection it needs is lost): the
        // standard box shows the original message and the hook's own.
        ShowException(Exception(exception.Message() + QStringLiteral("\n\n") + failure.Message()));
    } catch (const std::exception& failure) {
        // A standard exception from the hook is joined to the original message the same way, with
        // its text read as UTF-8.
        ShowException(Exception(exception.Message() + QStringLiteral("\n\n") + QString::fromUtf8(failure.what())));
    }
}

void TApplication::ShowException(const Exception& exception)
{
    ShowStandardError(exception, title_);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate()
{
    terminated_ = true;
    emit terminateRequested();
}

void TApplication::CreateHandle()
{
    if (handle_)
        return;
    auto* window = new QWidget(nullptr, Qt::Window);
    // The window takes the application's object name, or the class name when it has none.
    window->setObjectName(objectName().isEmpty() ? QStringLiteral("TApplication") : objectName());
    // It is a real top-level window but is never put on screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    handle_ = window;
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags)
{
    TMsgDlgType type = TMsgDlgType::mtCustom;
    // The high nibble picks the icon and the low nibble the buttons, so MB_ICONQUESTION with
    // MB_YESNO gives a confirmation box with Yes and No. Unmatched values fall back to a custom
    // box with an OK button.
    switch (flags & 0xF0) {
    case MB_ICONERROR: type = TMsgDlgType::mtError; break;
    case MB_ICONQUESTION: type = TMsgDlgType::mtConfirmation; break;
    case MB_ICONWARNING: type = TMsgDlgType::mtWarning; break;
    case MB_ICONINFORMATION: type = TMsgDlgType::mtInformation; break;
    }
    TMsgDlgButtons buttons = mbOK;
    switch (flags & 0x0F) {
    case MB_OKCANCEL: buttons = mbOK | mbCancel; break;
    case MB_YESNO: buttons = mbYes | mbNo; break;
    }
    return MessageDlgTitled(caption, text, type, buttons);
}

TApplication* ApplicationOf(const QObject* component)
{
    // The walk follows window owners rather than Qt parents, so a window owned through
    // SetWindowOwner still reaches its application.
    for (const QObject* o = component; o; o = OwnerOf(o))
        if (auto* application = qobject_cast<TApplication*>(const_cast<QObject*>(o)))
            return application;
    return nullptr;
}

void ShowStandardError(const Exception& exception, const QString& title)
{
    QString message = exception.Message();
    // A full stop is added only when the last character sorts after '.', so a message ending in
    // '.', '!', ',' or a blank is left alone, and "Falha" becomes "Falha.".
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    MessageDlgTitled(title, message, TMsgDlgType::mtError, mbOK);
}

namespace {

void Handle(QObject* sender, const Exception& exception)
{
    if (dynamic_cast<const EAbort*>(&exception))
        return;
    if (TApplication* application = ApplicationOf(sender))
        application->HandleException(sender, exception);
    else
        ShowStandardError(exception);
}

void Classify(QObject* sender)
{
    try {
        // This rethrows the exception currently being handled, so the chain only works when called
        // from inside a catch block.
        throw;
    } catch (const Exception& exception) {
        Handle(sender, exception);
    } catch (const std::exception& exception) {
        // Text from a standard exception is read in the local 8-bit encoding.
        Handle(sender, Exception(QString::fromLocal8Bit(exception.what())));
    } catch (...) {
        Handle(sender, Exception(QStringLiteral("Falha desconhecida")));
    }
}

}  // namespace

void HandleCurrentException(QObject* sender) noexcept
{
    // The function is noexcept, so anything that the hook or the error box throws must stop here;
    // an exception leaving it would end the program.
    try {
        Classify(sender);
    } catch (const EAbort&) {
    } catch (const Exception& failure) {
        // The hook itself failed: show that failure rather than let it loose.
        try { ShowStandardError(failure); } catch (...) {}
    } catch (const std::exception& failure) {
        try { ShowStandardError(Exception(QString::fromLocal8Bit(failure.what()))); } catch (...) {}
    } catch (...) {
    }
}
