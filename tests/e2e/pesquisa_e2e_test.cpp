// zepra pesquisa, the built program, where it ends without a user: a
// statement the server rejects, a command line it cannot read, and a picture
// of the dialog taken in place of a choice.
#include "server/zepra_server.h"
#include "tests/support/zepraprogram.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built program with "pesquisa" put before the given arguments; QT_QPA_PLATFORM=offscreen
// lets Qt create its windows without a display, so the dialog can be built in a headless run.
ZepraRun RunPesquisa(const QStringList& arguments)
{
    return RunZepra(QStringList{QStringLiteral("pesquisa")} + arguments, {},
                    {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
}

// Each case reaches the server and is refused there, so the program must end with status 1, print
// nothing on standard output and print exactly one line on standard error that starts with the
// expected text; the second case fixes only the "zepra: ORA-" prefix, not the code.
TEST(ZepraPesquisa, AFailingOpenPrintsTheServersMessageAndStatusOne)
{
    QTemporaryDir dir;
    ZepraServer::CreateDemo(dir.path(), false);
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"campo", "--db", dir.path(), "SELECT NADA FROM ZEPRA_FRO.LOCALIZACAO"}, "zepra: ORA-00904"},
        {{"localiza", "--db", dir.path(), "--ordem", " ", "SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO"}, "zepra: ORA-"},
        {{"padrao", "--db", dir.path(), "--valor", "x", "SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO"},
         "zepra: Parâmetro 'WordSearch' não encontrado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ZepraRun run = RunPesquisa(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // SkipEmptyParts drops the empty piece after the final newline, so a single message counts
        // as one line.
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        // ASSERT rather than EXPECT, so lines[0] is never read from an empty list.
        ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.message))) << lines[0].toStdString();
    }
}

// No --db is given, because every list here must already fail on reading the command line, with
// status 2 and the usage text.
TEST(ZepraPesquisa, ACommandLineItCannotReadGivesTheUsageAndStatusTwo)
{
    const QStringList cases[] = {
        {},
        {"procura", "SELECT 1 FROM DUAL"},
        {"campo"},
        {"campo", "--coluna", "um", "SELECT 1 FROM DUAL"},
        {"campo", "--ordem", "DESCRICAO", "SELECT 1 FROM DUAL"},
        {"localiza", "--valor", "x", "SELECT 1 FROM DUAL"},
        {"campo", "SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ZepraRun run = RunPesquisa(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("Uso: zepra pesquisa padrao|campo|localiza")) << run.err.toStdString();
    }
}

TEST(ZepraPesquisa, APictureOfTheDialogIsSavedAndNothingChosen)
{
    QTemporaryDir dir;
    ZepraServer::CreateDemo(dir.filePath("servidor"), false);
    const QString picture = dir.filePath("pesquisa.png");
    const ZepraRun run = RunPesquisa({"localiza", "--db", dir.filePath("servidor"), "--screenshot", picture,
                                      "SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO"});
    // Status 0 with empty standard output is the run where nothing was chosen; a missing picture
    // loads as a null QImage of width 0, which fails the size checks.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    const QImage image(picture);
    EXPECT_GT(image.width(), 200);
    EXPECT_GT(image.height(), 150);
}

}  // namespace

