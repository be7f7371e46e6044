// zepra run: the host's side of the tire location module. Opens the server in
// the engine's default session, loads the module library and drives its three
// entry points.
#include "host/host_command.h"
#include "host/module_session.h"
#include "host/window_snapshot.h"
#include "host/window_watch.h"
#include "platform/base/exception.h"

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
    options.serverDir = ModuleSession::DefaultServerDir();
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

int Run(const RunOptions& options)
{
    ModuleSession session(options.serverDir);
    std::unique_ptr<WindowSnapshot> snapshot;
    if (!options.screenshot.isEmpty()) snapshot = std::make_unique<WindowSnapshot>(options.screenshot);

    session.Module().executa_localizacao(0, options.modeless ? 0 : 1);
    if (options.modeless) RunWhileAWindowShows();   // closing the register only hides it
    session.LibExit();
    if (snapshot && !snapshot->Saved()) Fail(QStringLiteral("nenhuma janela apareceu para a imagem %1").arg(options.screenshot));
    return 0;
}

}  // namespace

int RunRun(const QStringList& arguments)
{
    try {
        return Run(ParseRunOptions(arguments));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zepra: %s\n", e.what());
        return 1;
    }
}
