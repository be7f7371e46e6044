#include "host/pager.h"

#include <QStringList>
#include <csignal>
#include <cstdio>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The rows the text takes on a screen `columns` wide, long lines folded.
int ScreenRows(const QString& text, int columns)
{
    int rows = 0;
    for (const QString& line : text.split(u'\n')) rows += std::max<int>(1, (line.size() + columns - 1) / columns);
    return rows - (text.endsWith(u'\n') ? 1 : 0);
}

bool TallerThanScreen(const QString& text)
{
    winsize size{};
    if (!isatty(STDOUT_FILENO) || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
        return false;
    // The prompt that follows takes a row of its own.
    return ScreenRows(text, size.ws_col) >= size.ws_row;
}

QByteArray PagerCommand()
{
    if (!qEnvironmentVariableIsSet("PAGER")) return QByteArrayLiteral("less -S");
    return qgetenv("PAGER").trimmed();
}

// False when the pager could not be started (the shell found no such program).
bool ThroughPager(const QByteArray& command, const QByteArray& text)
{
    std::fflush(stdout);
    FILE* pager = popen(command.constData(), "w");
    if (!pager) return false;
    // A pager left before the end closes its input: what is left is dropped, and the console goes on.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    std::fwrite(text.constData(), 1, size_t(text.size()), pager);
    const int status = pclose(pager);
    sigaction(SIGPIPE, &previous, nullptr);
    return !(WIFEXITED(status) && (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127));
}

}  // namespace

void ShowOnTerminal(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (TallerThanScreen(text)) {
        const QByteArray command = PagerCommand();
        if (!command.isEmpty() && ThroughPager(command, bytes)) return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}
