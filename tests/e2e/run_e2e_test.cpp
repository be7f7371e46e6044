// zepra run, the built program, as a user runs it.
#include "tests/support/zepraprogram.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// zepra run, headless and without a runtime directory (as under su or in a
// bare terminal).
ZepraRun RunRegister(const QStringList& arguments)
{
    return RunZepra(QStringList{QStringLiteral("run")} + arguments, {},
                    {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}, {QStringLiteral("XDG_RUNTIME_DIR"), QString()}});
}

// The first use creates the demo server; the register's window is saved as
// a picture and closed, and the run ends by itself.
TEST(ZepraRun, SavesAPictureOfTheRegister)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("registro.png");
    const ZepraRun run = RunRegister({"--db", dir.filePath("servidor"), "--screenshot", picture});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A normal run tells the user only that the demo server was made.
    const QStringList told = run.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(told.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Servidor de demonstração criado"))) << told[0].toStdString();

    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 500);
    EXPECT_GE(image.height(), 300);
    EXPECT_LE(image.width(), 1200);
    EXPECT_LE(image.height(), 800);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "a window with a title, a grid and buttons, not a blank picture";
}

// Without the modal flag the register only hides when it is closed; the run
// ends once no window of the module shows any more.
TEST(ZepraRun, AModelessRunEndsOnceTheRegisterIsClosed)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("registro.png");
    const ZepraRun run = RunRegister({"--db", dir.filePath("servidor"), "--modeless", "--screenshot", picture});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

TEST(ZepraRun, AServerDirectoryThatIsNoServerGivesOneLineAndStatusOne)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("vazio");
    QFile(dir.filePath("vazio/notas.txt")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("estragado");
    for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"}) {
        QFile file(dir.filePath(QStringLiteral("estragado/%1.db").arg(QLatin1String(schema))));
        file.open(QIODevice::WriteOnly);
        file.write("isto não é um banco de dados");
    }
    QFile(dir.filePath("arquivo")).open(QIODevice::WriteOnly);

    const struct {
        const char* name;
        QString serverDir;
    } cases[] = {
        {"a folder without a server", dir.filePath("vazio")},
        {"schema files that are no databases", dir.filePath("estragado")},
        {"a server that cannot be created", dir.filePath("arquivo/servidor")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString picture = dir.filePath("registro.png");
        const ZepraRun run = RunRegister({"--db", c.serverDir, "--screenshot", picture});
        EXPECT_EQ(run.exitCode, 1);
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("zepra: ")) << lines[0].toStdString();
        EXPECT_FALSE(QFile::exists(picture));
    }
}

// Without --db the settings file's server opens, and no demo server is made.
TEST(ZepraRun, TheSettingsFilesServerOpensWhenNoDbIsGiven)
{
    QTemporaryDir dir;
    ASSERT_EQ(RunZepra({"init", dir.filePath("equipe")}).exitCode, 0);
    QDir(dir.path()).mkpath("config/zepra");
    const struct {
        const char* name;
        QString servidor;
        int exitCode;
    } cases[] = {
        {"a server directory", dir.filePath("equipe"), 0},
        {"an alias", "equipe", 0},
        {"a directory that holds no server", dir.filePath("nenhum"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile settings(dir.filePath("config/zepra/zepra.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(("[General]\nservidor=" + c.servidor + "\n").toUtf8());
        settings.close();
        const QString picture = dir.filePath("registro.png");
        QFile::remove(picture);
        const ZepraRun run = RunZepra({"run", "--screenshot", picture}, {},
                                      {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", QString()}, {"HOME", dir.filePath("casa")},
                                       {"XDG_CONFIG_HOME", dir.filePath("config")}, {"XDG_DATA_HOME", QString()},
                                       {"ZEPRA_SERVER_EQUIPE", dir.filePath("equipe")}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(QFile::exists(picture), c.exitCode == 0);
        EXPECT_FALSE(run.err.contains("Servidor de demonstração criado")) << run.err.toStdString();
        EXPECT_FALSE(QDir(dir.filePath("casa/.local/share/zepra/demo")).exists());
    }
}

}  // namespace
