/*
 * Runs the built zepra program in a pseudo-terminal made by forkpty. The child sets HOME and the
 * listed variables, then execs the binary. The parent keeps the master side non-blocking. WaitFor
 * appends output to screen_ until a text appears. Ended drains output until the child exits. The
 * destructor kills a child still running.
 */
#include "tests/support/terminal.h"

#include <QElapsedTimer>
#include <QThread>
#include <QVector>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

Terminal::Terminal(const QString& home, const QStringList& arguments, const Environment& environment, unsigned short rows)
{
    // argv holds pointers into texts, so texts must stay alive until execv runs.
    QVector<QByteArray> texts = {QByteArray("zepra")};
    for (const QString& argument : arguments) texts << argument.toLocal8Bit();
    QVector<char*> argv;
    for (QByteArray& text : texts) argv << text.data();
    argv << nullptr;
    winsize size{};
    size.ws_row = rows;
    // Zero rows gives zero columns, a terminal that reports no size.
    size.ws_col = rows ? 80 : 0;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
        setenv("HOME", home.toLocal8Bit().constData(), 1);
        unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : environment) value ? setenv(name, value, 1) : unsetenv(name);
        execv(ZEPRA_BINARY, argv.data());
        // The child reaches this only if execv fails; 127 is the status shells use for a command
        // they could not run.
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Terminal::~Terminal()
{
    // WNOHANG returning 0 means the child still runs. After Ended has reaped it, pid_ is -1 and
    // this is skipped.
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(master_);
}

void Terminal::Type(const QByteArray& keys) { ASSERT_EQ(write(master_, keys.constData(), keys.size()), keys.size()); }

bool Terminal::WaitFor(const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) screen_ += QString::fromUtf8(buffer, n);
        if (screen_.contains(text)) return true;
        // The loop sleeps only when nothing was read, so steady output is read without pauses.
        if (n <= 0) QThread::msleep(20);
    }
    return false;
}

int Terminal::Ended()
{
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A child killed by a signal reports 128 plus the signal, as shells do: SIGKILL, 9,
            // gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        char buffer[4096];
        // Output is drained so a child writing to a full pseudo-terminal does not block before
        // exiting.
        while (read(master_, buffer, sizeof buffer) > 0) {}
        QThread::msleep(20);
    }
    return -1;
}
