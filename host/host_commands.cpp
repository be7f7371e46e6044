#include "host/host_command.h"

const QVector<HostCommand>& HostCommands()
{
    static const QVector<HostCommand> commands = {
        {QStringLiteral("run"), QStringLiteral("zepra run [--db DIR] [--modeless] [--screenshot FILE]"), true, RunRun},
        {QStringLiteral("pesquisa"),
         QStringLiteral("zepra pesquisa padrao|campo|localiza [--db DIR] [--coluna N] [--campo N] [--operador N] "
                        "[--sem-pesquisa] [--ordem COLUNA] [--valor TEXTO] SQL"),
         true, RunPesquisa},
        {QStringLiteral("init"), QStringLiteral("zepra init [--force] DIR"), false, RunInit},
        {QStringLiteral("sql"), QStringLiteral("zepra sql DIR [-c STATEMENT]..."), false, RunSql},
    };
    return commands;
}
