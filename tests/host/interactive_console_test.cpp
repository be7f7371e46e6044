// zepra sql at a terminal: the program runs in a pseudo-terminal and is typed at.
#include "server/zepra_server.h"
#include "tests/support/terminal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class InteractiveConsole : public ::testing::Test {
protected:
    // Each test gets a fresh temporary directory with a demo server created in it under servidor.
    InteractiveConsole() { ZepraServer::CreateDemo(dir.filePath("servidor"), false); }
    // Passed as the first Terminal argument; history is later read from its .local/share/zepra.
    QTemporaryDir dir;
};

TEST_F(InteractiveConsole, AlignedResultsCtrlCStopsAStatementAndHistoryIsKept)
{
    {
        Terminal terminal(dir.path(), {"sql", dir.filePath("servidor")});
        // The primary prompt, shown once the console is ready for a statement.
        ASSERT_TRUE(terminal.WaitFor("zepra> "));
        terminal.Type("SELECT CODIGO_LOCALIZACAO, NULL X FROM ZEPRA_FRO.LOCALIZACAO\r");
        // A line with no terminator gets the continuation prompt; a lone / on the next line then
        // runs what was typed.
        ASSERT_TRUE(terminal.WaitFor("    -> "));
        terminal.Type("WHERE CODIGO_LOCALIZACAO IN (1, 10)\r/\r");
        ASSERT_TRUE(terminal.WaitFor("(2 linhas)")) << terminal.Screen().toStdString();
        // Aligned output: the number right-aligned under its header, a column rule of dashes and
        // plus, and NULL shown as (nulo).
        EXPECT_TRUE(terminal.Screen().contains("CODIGO_LOCALIZACAO | X\r\n-------------------+-------\r\n"
                                               "                 1 | (nulo)\r\n                10 | (nulo)\r\n"))
            << terminal.Screen().toStdString();

        // An unbounded recursive query, so it is still running when Ctrl+C (0x03) is typed 300 ms
        // later.
        terminal.Type("WITH RECURSIVE c(x) AS (SELECT 1 FROM DUAL UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c;\r");
        QThread::msleep(300);
        terminal.Type("\x03");
        ASSERT_TRUE(terminal.WaitFor("ORA-01013")) << terminal.Screen().toStdString();
        terminal.Type("SELECT 7 N FROM DUAL;\r");
        ASSERT_TRUE(terminal.WaitFor("(1 linha)")) << "the console goes on after Ctrl+C: " << terminal.Screen().toStdString();
        // Ctrl+D (0x04) ends the console with exit code 0.
        terminal.Type("\x04");
        EXPECT_EQ(terminal.Ended(), 0);
    }
    QFile history(dir.filePath(".local/share/zepra/sql_history"));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly)) << "history kept between runs";
    // The last statement is stored with each space written as \040.
    EXPECT_TRUE(history.readAll().contains("SELECT\\0407\\040N\\040FROM\\040DUAL;"));

    Terminal again(dir.path(), {"sql", dir.filePath("servidor")});
    ASSERT_TRUE(again.WaitFor("zepra> "));
    again.Type("\x1b[A\r");   // the arrow up brings back the last statement
    EXPECT_TRUE(again.WaitFor("(1 linha)")) << again.Screen().toStdString();
    // \q also ends the console with exit code 0.
    again.Type("\\q\r");
    EXPECT_EQ(again.Ended(), 0);
}

// A result taller than the screen goes through the pager ($PAGER, else
// less -S); one that fits, or a pager that cannot start, is written as it is.
TEST_F(InteractiveConsole, ATallResultGoesThroughThePager)
{
    QFile less(dir.filePath("less"));   // stands in for less: says how it was called, then shows its input
    ASSERT_TRUE(less.open(QIODevice::WriteOnly));
    // The script prints its arguments, then prefixes each input line with "pagina: ", so the
    // screen shows both how it was called and that the result went through it.
    less.write("#!/bin/sh\necho \"less chamado com: $*\"\nsed 's/^/pagina: /'\n");
    less.close();
    less.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // dir goes first on PATH so this script is found as less.
    const QByteArray path = (dir.path() + ":" + qgetenv("PATH")).toLocal8Bit();

    // A blank PAGER and one that cannot start both fall back to plain output; the blank case also
    // puts the script on PATH, so the check shows less is not used then.
    const struct {
        const char* name;
        Terminal::Environment environment;
        const char* paged;     // what the tall result shows, or null when written as it is
    } cases[] = {
        {"PAGER set", {{"PAGER", "sed 's/^/PAGER: /'"}}, "PAGER: (20 linhas)"},
        {"PAGER not set", {{"PAGER", nullptr}, {"PATH", path.constData()}}, "pagina: (20 linhas)"},
        {"a pager that cannot start", {{"PAGER", "/nao/existe/pager"}}, nullptr},
        {"PAGER set blank", {{"PAGER", " "}, {"PATH", path.constData()}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal terminal(dir.path(), {"sql", dir.filePath("servidor")}, c.environment, 12);
        ASSERT_TRUE(terminal.WaitFor("zepra> "));
        terminal.Type("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY 1;\r");
        ASSERT_TRUE(terminal.WaitFor("(20 linhas)")) << terminal.Screen().toStdString();
        if (c.paged) {
            EXPECT_TRUE(terminal.WaitFor(c.paged)) << terminal.Screen().toStdString();
        } else {
            // Unpaged, the last row 20 comes straight before the row count with no prefix.
            EXPECT_TRUE(terminal.WaitFor("\r\n                20\r\n(20 linhas)")) << terminal.Screen().toStdString();
        }
        // Only the case with PAGER unset runs less, and it passes -S.
        EXPECT_EQ(terminal.Screen().contains("less chamado com: -S"), QString(c.name) == "PAGER not set");

        terminal.Type("SELECT 7 N FROM DUAL;\r");
        ASSERT_TRUE(terminal.WaitFor("(1 linha)")) << terminal.Screen().toStdString();
        // The one-row result follows a bare newline, with no pager prefix.
        EXPECT_TRUE(terminal.Screen().contains("\r\n(1 linha)")) << "a result that fits is not paged: " << terminal.Screen().toStdString();
        terminal.Type("\\q\r");
        EXPECT_EQ(terminal.Ended(), 0);
    }
}

}  // namespace
