/*
 * Supplies the two password prompts that the PostgreSQL login calls when the server wants a
 * password. One reads from the controlling terminal with echo off; the other shows a Qt password
 * box. Each returns no value when it cannot ask or the user gives no answer. The prompt that
 * counts is the one whose install function ran last.
 */
#include "host/password_prompt.h"

#include "platform/db/postgres/pg_login.h"

#include <QInputDialog>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString PromptText(const QString& user, const QString& server)
{
    return QStringLiteral("Senha de %1 no servidor %2: ").arg(user, server);
}

// Read from the controlling terminal itself, so that statements may still
// come on standard input; nothing is asked without one.
std::optional<QString> AskAtTheTerminal(const QString& user, const QString& server)
{
    // O_CLOEXEC keeps the terminal descriptor out of any child process.
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    const QByteArray prompt = PromptText(user, server).toUtf8();
    termios shown {};
    // The saved settings are restored after reading; if they cannot be read, nothing is asked.
    const bool terminal = tcgetattr(tty, &shown) == 0;
    termios hidden = shown;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The prompt is written before echo goes off, and TCSAFLUSH also discards any input typed
    // before the prompt appeared.
    if (!terminal || write(tty, prompt.constData(), prompt.size()) < 0 || tcsetattr(tty, TCSAFLUSH, &hidden) != 0) {
        close(tty);
        return std::nullopt;
    }
    QByteArray typed;
    char c = 0;
    bool ended = false;
    // Reads one byte at a time until Enter; end of file or a read error leaves ended false, so no
    // half-typed password is returned.
    while (read(tty, &c, 1) == 1) {
        if (c == '\n' || c == '\r') {
            ended = true;
            break;
        }
        typed += c;
    }
    tcsetattr(tty, TCSAFLUSH, &shown);
    // The user's Enter was not echoed, so a newline is written to move past the prompt line.
    [[maybe_unused]] const ssize_t newline = write(tty, "\n", 1);
    close(tty);
    if (!ended) return std::nullopt;
    return QString::fromUtf8(typed);
}

std::optional<QString> AskInAWindow(const QString& user, const QString& server)
{
    QInputDialog box;
    box.setWindowTitle(QStringLiteral("Senha do servidor ZEPRA"));
    // trimmed drops the trailing space that the terminal prompt ends with.
    box.setLabelText(PromptText(user, server).trimmed());
    box.setTextEchoMode(QLineEdit::Password);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancela"));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

}  // namespace

void AskPasswordsAtTheTerminal() { SetPostgresPasswordPrompt(AskAtTheTerminal); }

void AskPasswordsInAWindow() { SetPostgresPasswordPrompt(AskInAWindow); }
