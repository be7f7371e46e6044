// zepra sql at a terminal: the program runs in a pseudo-terminal and is typed at.
#include "server/zepra_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Terminal {
public:
    Terminal(const QString& home, const QString& serverDir)
    {
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            setenv("HOME", home.toLocal8Bit().constData(), 1);
            unsetenv("XDG_DATA_HOME");
            const QByteArray dir = serverDir.toLocal8Bit();
            execl(ZEPRA_BINARY, "zepra", "sql", dir.constData(), static_cast<char*>(nullptr));
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Terminal()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(master_);
    }

    void Type(const QByteArray& keys) { ASSERT_EQ(write(master_, keys.constData(), keys.size()), keys.size()); }

    // Reads until the screen has shown `text` (true), or 20 s have passed.
    bool WaitFor(const QString& text)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) screen_ += QString::fromUtf8(buffer, n);
            if (screen_.contains(text)) return true;
            if (n <= 0) QThread::msleep(20);
        }
        return false;
    }
    // The exit status once it has ended, -1 if it does not within 20 s.
    int Ended()
    {
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            char buffer[4096];
            while (read(master_, buffer, sizeof buffer) > 0) {}
            QThread::msleep(20);
        }
        return -1;
    }
    const QString& Screen() const { return screen_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    QString screen_;
};

class InteractiveConsole : public ::testing::Test {
protected:
    InteractiveConsole() { ZepraServer::CreateDemo(dir.filePath("servidor"), false); }
    QTemporaryDir dir;
};

TEST_F(InteractiveConsole, AlignedResultsCtrlCStopsAStatementAndHistoryIsKept)
{
    {
        Terminal terminal(dir.path(), dir.filePath("servidor"));
        ASSERT_TRUE(terminal.WaitFor("zepra> "));
        terminal.Type("SELECT CODIGO_LOCALIZACAO, NULL X FROM ZEPRA_FRO.LOCALIZACAO\r");
        ASSERT_TRUE(terminal.WaitFor("    -> "));
        terminal.Type("WHERE CODIGO_LOCALIZACAO IN (1, 10)\r/\r");
        ASSERT_TRUE(terminal.WaitFor("(2 linhas)")) << terminal.Screen().toStdString();
        EXPECT_TRUE(terminal.Screen().contains("CODIGO_LOCALIZACAO | X\r\n-------------------+-------\r\n"
                                               "                 1 | (nulo)\r\n                10 | (nulo)\r\n"))
            << terminal.Screen().toStdString();

        terminal.Type("WITH RECURSIVE c(x) AS (SELECT 1 FROM DUAL UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c;\r");
        QThread::msleep(300);
        terminal.Type("\x03");
        ASSERT_TRUE(terminal.WaitFor("ORA-01013")) << terminal.Screen().toStdString();
        terminal.Type("SELECT 7 N FROM DUAL;\r");
        ASSERT_TRUE(terminal.WaitFor("(1 linha)")) << "the console goes on after Ctrl+C: " << terminal.Screen().toStdString();
        terminal.Type("\x04");
        EXPECT_EQ(terminal.Ended(), 0);
    }
    QFile history(dir.filePath(".local/share/zepra/sql_history"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly)) << "history kept between runs";
    EXPECT_TRUE(history.readAll().contains("SELECT\\0407\\040N\\040FROM\\040DUAL;"));

    Terminal again(dir.path(), dir.filePath("servidor"));
    ASSERT_TRUE(again.WaitFor("zepra> "));
    again.Type("\x1b[A\r");   // the arrow up brings back the last statement
    EXPECT_TRUE(again.WaitFor("(1 linha)")) << again.Screen().toStdString();
    again.Type("\\q\r");
    EXPECT_EQ(again.Ended(), 0);
}

}  // namespace
