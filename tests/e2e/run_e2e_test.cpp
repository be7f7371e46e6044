// zepra run, the built program, as a user runs it.
#include "tests/support/zepraprogram.h"

#include "server/zepra_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// zepra run, headless and without a runtime directory (as under su or in a
// bare terminal); the user's own files under `home`.
ZepraRun RunRegister(const QStringList& arguments, const QString& home)
{
    return RunZepra(QStringList{QStringLiteral("run")} + arguments, {},
                    {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}, {QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                     {QStringLiteral("XDG_DATA_HOME"), home}});
}

// The first use without --db creates the user's own demo server; the
// register's window is saved as a picture and closed, and the run ends by itself.
TEST(ZepraRun, SavesAPictureOfTheRegister)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("registro.png");
    const ZepraRun run = RunRegister({"--screenshot", picture}, dir.filePath("dados"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A normal run tells the user only that the demo server was made.
    const QStringList told = run.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(told.size(), 1) << run.err.toStdString();
    EXPECT_EQ(told[0], "Servidor de demonstração criado em " + dir.filePath("dados/zepra/demo"));
    EXPECT_TRUE(ZepraServer::IsServer(dir.filePath("dados/zepra/demo")));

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
    ZepraServer::CreateDemo(dir.filePath("servidor"), false);
    const QString picture = dir.filePath("registro.png");
    const ZepraRun run = RunRegister({"--db", dir.filePath("servidor"), "--modeless", "--screenshot", picture}, dir.filePath("dados"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

// Every file and folder under `dir`, with the files' contents.
QStringList Everything(const QString& dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries << path + (file.open(QIODevice::ReadOnly) ? ": " + QString::fromLatin1(file.readAll().toHex()) : QString());
    }
    entries.sort();
    return entries;
}

// Only zepra init makes a server: a --db that names no server is refused, in
// one line, and nothing is created anywhere, by run and by pesquisa alike.
TEST(ZepraRun, AServerPathThatIsNoServerIsRefusedAndNothingIsCreated)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("vazio");
    QDir(dir.path()).mkdir("outro");
    QFile(dir.filePath("outro/notas.txt")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("estragado");
    for (const char* schema : {"ZEPRA", "ZEPRA_FRO", "ZEPRA_FIS"}) {
        QFile file(dir.filePath(QStringLiteral("estragado/%1.db").arg(QLatin1String(schema))));
        file.open(QIODevice::WriteOnly);
        file.write("isto não é um banco de dados");
    }
    QFile(dir.filePath("arquivo")).open(QIODevice::WriteOnly);
    const QString novo = " Um servidor novo se cria com: zepra init %1";

    const struct {
        const char* name;
        QString path;
        QString says;   // %1: the path
    } cases[] = {
        {"a mistyped path", dir.filePath("servidro"), "O diretório %1 não existe; nada foi criado." + novo},
        {"a path under a file", dir.filePath("arquivo/servidor"), "O diretório %1 não existe; nada foi criado." + novo},
        {"an empty folder", dir.filePath("vazio"), "O diretório %1 está vazio: não contém um servidor ZEPRA." + novo},
        {"a folder of other files", dir.filePath("outro"), "%1 não contém um servidor ZEPRA"},
        {"schema files that are no databases", dir.filePath("estragado"), "%1 não contém um servidor ZEPRA"},
        {"a file", dir.filePath("arquivo"), "%1 não é um diretório de servidor ZEPRA"},
    };
    const QStringList commands[] = {
        {"run", "--screenshot", dir.filePath("registro.png"), "--db"},
        {"pesquisa", "campo", "SELECT 1 FROM DUAL", "--db"},
    };
    const QStringList before = Everything(dir.path());
    for (const auto& c : cases) {
        for (const QStringList& command : commands) {
            SCOPED_TRACE(c.name + (" with zepra " + command.first()).toStdString());
            const ZepraRun run = RunZepra(command + QStringList{c.path}, {}, {{QStringLiteral("XDG_DATA_HOME"), dir.filePath("dados")}});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "zepra: " + c.says.arg(c.path) + "\n");
            EXPECT_EQ(Everything(dir.path()), before);
        }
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
