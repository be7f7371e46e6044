// zepra run: the host's side of the tire location module. Opens the server in
// the engine's default session, loads the module library and drives its three
// entry points.
#include "host/command_line.h"
#include "host/host_command.h"
#include "host/module_session.h"
#include "host/server_choice.h"
#include "host/window_snapshot.h"
#include "host/window_watch.h"
#include "platform/base/exception.h"
#include "platform/ui/messagebox.h"

#include <cstdio>

namespace {

struct RunOptions {
    std::optional<QString> db;
    bool modeless = false;
    QString screenshot;
    bool errorInAWindow = false;
};

void Fail(const QString& message) { throw Exception(message); }

int Run(const RunOptions& options, const WindowSnapshot* snapshot)
{
    ModuleSession session(ServerToUse(options.db));
    session.Module().executa_localizacao(0, options.modeless ? 0 : 1);
    if (options.modeless) RunWhileAWindowShows();   // closing the register only hides it
    session.LibExit();
    if (snapshot && !snapshot->Saved()) Fail(QStringLiteral("nenhuma janela apareceu para a imagem %1").arg(options.screenshot));
    return 0;
}

}  // namespace

int RunRun(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("run"));
    const QCommandLineOption db(QStringLiteral("db"),
        QStringLiteral("O servidor ZEPRA: um diretório ou uma conexão PostgreSQL (padrão: a chave servidor de ~/.config/zepra/zepra.conf "
                       "ou /etc/xdg/zepra/zepra.conf, senão o servidor de demonstração do usuário, criado no primeiro uso)."),
        QStringLiteral("DIR"));
    const QCommandLineOption modeless(QStringLiteral("modeless"),
        QStringLiteral("Abre o cadastro sem a verificação do relógio e sem bloquear outras janelas."));
    const QCommandLineOption errorWindow(QStringLiteral("erro-em-janela"),
        QStringLiteral("Mostra também numa janela o erro que impedir a abertura (a entrada do menu usa esta opção)."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
        QStringLiteral("Salva a imagem da primeira janela que aparecer em ARQUIVO (PNG) e a fecha."), QStringLiteral("ARQUIVO"));
    line.Parser().addOptions({db, modeless, errorWindow, screenshot});
    if (const auto end = line.Parse(arguments)) return *end;
    if (!line.Parser().positionalArguments().isEmpty())
        return line.Wrong(QStringLiteral("argumento inesperado: '%1'").arg(line.Parser().positionalArguments().first()));
    UseWindows();
    // Taken of the first window, the register or a window telling why it could not open.
    std::unique_ptr<WindowSnapshot> snapshot;
    if (line.Parser().isSet(screenshot)) snapshot = std::make_unique<WindowSnapshot>(line.Parser().value(screenshot));
    const RunOptions options{line.Value(db.names().first()), line.Parser().isSet(modeless), line.Parser().value(screenshot),
                             line.Parser().isSet(errorWindow)};
    try {
        return Run(options, snapshot.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zepra: %s\n", e.what());
        // Started from the menu, nobody reads the terminal.
        if (options.errorInAWindow)
            MessageDlgTitled(QStringLiteral("ZEPRA Localização de Pneus"), QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
        return 1;
    }
}
