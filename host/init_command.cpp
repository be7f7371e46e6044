/*
 * Parses init's arguments and creates a demo server in a directory or on a PostgreSQL connection,
 * then prints where. A refusal or failure goes to standard error with exit code 1; help and bad
 * arguments end early through CommandLine.
 */
#include "host/command_line.h"
#include "host/console_output.h"
#include "host/host_command.h"
#include "host/login_failure.h"
#include "platform/base/exception.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/postgres/pg_server_name.h"
#include "server/zepra_server.h"

#include <QDir>

// zepra init [--force] DIR: a new demo server.
int RunInit(const QStringList& arguments)
{
    CommandLine line(QStringLiteral("init"));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("Substitui o servidor que o diretório já tiver."));
    line.Parser().addOption(force);
    line.Parser().addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("O diretório do novo servidor, ou uma conexão PostgreSQL (postgresql://usuario@maquina:porta/banco)."));
    // Parse gives an exit code only for --help (0) or a bad option (2). Otherwise the command goes
    // on.
    if (const auto end = line.Parse(arguments)) return *end;
    const QStringList rest = line.Parser().positionalArguments();
    // Exactly one positional argument is accepted. For example, "init a b" is refused as
    // "argumento inesperado: 'b'" with exit code 2.
    if (rest.size() != 1) return line.Wrong(rest.isEmpty() ? QStringLiteral("falta o DIR") : QStringLiteral("argumento inesperado: '%1'").arg(rest[1]));
    const QString dir = rest.first();
    try {
        ZepraServer::CreateDemo(dir, line.Parser().isSet(force));
    } catch (const ZepraServer::EServerExists& refusal) {
        PrintError(refusal.Message() + QStringLiteral(" (use --force para substituí-lo)"));
        return 1;
    } catch (const std::exception& failure) {
        PrintError(LoginFailureText(QString::fromUtf8(failure.what())));
        return 1;
    }
    // A PostgreSQL connection string is shown masked through MaskedServerName. A directory is
    // shown as its absolute path with the platform's separators.
    const QString where = IsPostgresServer(dir) ? MaskedServerName(dir) : QDir::toNativeSeparators(QDir(dir).absolutePath());
    PrintLine(QStringLiteral("Servidor ZEPRA de demonstração criado em %1").arg(where));
    return 0;
}
