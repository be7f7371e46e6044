/*
 * Runs the interactive console loop. It installs a SIGINT handler, loads the line-editor history,
 * and feeds each typed line to a ConsoleReader. Each completed statement or command goes to run,
 * and during that call g_running points at the connection so Ctrl+C can interrupt it. On exit the
 * history is written back and cut to 1000 entries.
 */
#include "host/interactive_console.h"

#include "host/console_output.h"
#include "host/console_reader.h"
#include "platform/db/driver.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/postgres/pg_server_name.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <editline/readline.h>

namespace {

// Both values are atomics because the SIGINT handler reads or sets them while the loop runs.
std::atomic<DbConnection*> g_running{nullptr};
std::atomic<bool> g_interrupted{false};

// Ctrl+C stops the statement that runs; at the prompt it drops what was typed.
void StopStatement(int)
{
    // The flag lets the loop tell a Ctrl+C at the prompt, where readline returns null, from
    // Ctrl+D, which also returns null.
    g_interrupted = true;
    if (DbConnection* connection = g_running.load()) connection->Interrupt();
}

class InterruptHandler {
public:
    InterruptHandler()
    {
        struct sigaction action {};
        action.sa_handler = StopStatement;
        // SA_RESTART makes system calls cut short by the signal resume instead of failing.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        // The old SIGINT action is kept, and the destructor puts it back when the console ends.
        sigaction(SIGINT, &action, &previous_);
    }
    ~InterruptHandler() { sigaction(SIGINT, &previous_, nullptr); }

private:
    struct sigaction previous_ {};
};

QString HistoryFile()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The directory is created first so that read_history and write_history have a place for the
    // file.
    QDir().mkpath(dir);
    return dir + QStringLiteral("/sql_history");
}

}  // namespace

void RunInteractiveConsole(const QString& serverDir, DbConnection& connection,
                           const std::function<void(const QString& statement)>& run)
{
    // Before the line editor starts: it keeps the handler it finds and hands
    // Ctrl+C on to it.
    const InterruptHandler interrupts;
    const QByteArray history = QFile::encodeName(HistoryFile());
    using_history();
    read_history(history.constData());
    PrintLine(QStringLiteral("Console do servidor ZEPRA em %1.\n"
                             "Cada comando termina com ; no fim da linha ou com / numa linha só, e é confirmado ao terminar.\n"
                             "\\? lista os comandos do console; Ctrl+C interrompe o comando em execução; \\q ou Ctrl+D sai.")
                  .arg(IsPostgresServer(serverDir) ? MaskedServerName(serverDir) : QDir::toNativeSeparators(QDir(serverDir).absolutePath())));

    ConsoleReader reader;
    for (;;) {
        g_interrupted = false;
        char* typed = readline(reader.Pending() ? "    -> " : "zepra> ");
        if (!typed && g_interrupted) {   // Ctrl+C at the prompt: start afresh
            std::putchar('\n');
            // A fresh reader drops any statement typed only in part.
            reader = ConsoleReader();
            continue;
        }
        if (!typed) break;   // Ctrl+D
        const QString line = QString::fromUtf8(typed);
        // Blank lines are not added to the history.
        if (!line.trimmed().isEmpty()) add_history(typed);
        std::free(typed);
        const auto text = reader.AddLine(line);
        // A quit line ends the loop before anything is passed to run.
        if (reader.QuitAsked()) break;
        if (text) {
            // g_running is set only while run executes, so a Ctrl+C at the prompt interrupts no
            // statement.
            g_running = &connection;
            run(*text);
            g_running = nullptr;
        }
        std::fflush(stdout);
    }
    std::putchar('\n');
    write_history(history.constData());
    // The history file is cut to its last 1000 entries after each session.
    history_truncate_file(history.constData(), 1000);
}
