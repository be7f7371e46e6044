// zepra run: the host's side of the tire location module. Opens the server in
// the engine's default session, loads the module library and drives its three
// entry points.
#include "host/host_command.h"
#include "host/module_library.h"
#include "host/window_snapshot.h"
#include "host/window_watch.h"
#include "platform/db/database.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace {

struct RunOptions {
    QString serverDir;
    bool modeless = false;
    QString screenshot;
};

void Fail(const QString& message) { throw Exception(message); }

RunOptions ParseRunOptions(const QStringList& arguments)
{
    RunOptions options;
    options.serverDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo");
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--modeless")) {
            options.modeless = true;
        } else if ((argument == QLatin1String("--db") || argument == QLatin1String("--screenshot")) && i + 1 < arguments.size()) {
            (argument == QLatin1String("--db") ? options.serverDir : options.screenshot) = arguments[++i];
        } else {
            Fail(QStringLiteral("argumento inválido: %1").arg(argument));
        }
    }
    return options;
}

// The demo server is created on first use; anything else must already be a server.
void PrepareServer(const QString& dir)
{
    if (!QDir(dir).exists()) {
        ZepraServer::CreateDemo(dir, false);
        std::fprintf(stderr, "Servidor de demonstração criado em %s\n", qPrintable(QDir(dir).absolutePath()));
    } else if (!ZepraServer::IsServer(dir)) {
        Fail(QStringLiteral("%1 não contém um servidor ZEPRA").arg(QDir(dir).absolutePath()));
    }
}

// The host's connection parameters, as it hands them to the module.
NameValueList HostParameters(const QString& serverDir)
{
    NameValueList params = ZepraServer::DemoLogin(serverDir);
    params.SetValue(QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS"));
    params.SetValue(QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE"));
    params.SetValue(QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0"));
    params.SetValue(QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER"));
    params.SetValue(QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT"));
    params.SetValue(QStringLiteral("LANGUAGE"), QStringLiteral("1"));
    return params;
}

int Run(const RunOptions& options)
{
    PrepareServer(options.serverDir);

    TDatabase database(nullptr, Session());
    database.SetDatabaseName(QStringLiteral("ZEPRA_HOST"));
    database.Params() = HostParameters(options.serverDir);
    database.Open();

    ModuleLibrary module(ModuleLibrary::DefaultPath());
    std::unique_ptr<WindowSnapshot> snapshot;
    if (!options.screenshot.isEmpty()) snapshot = std::make_unique<WindowSnapshot>(options.screenshot);

    const QByteArray parameters = database.Params().Text().toUtf8();
    module.DBSync(0, database.Handle(), parameters.constData());
    module.executa_localizacao(0, options.modeless ? 0 : 1);
    if (options.modeless) RunWhileAWindowShows();   // closing the register only hides it
    module.LibExit();
    if (snapshot && !snapshot->Saved()) Fail(QStringLiteral("nenhuma janela apareceu para a imagem %1").arg(options.screenshot));
    return 0;
}

}  // namespace

int RunRun(const QStringList& arguments)
{
    try {
        ZepraServer::Install();
        return Run(ParseRunOptions(arguments));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zepra: %s\n", e.what());
        return 1;
    }
}
