/*
 * Lists each subcommand with its usage line, description and entry function. CommandLine finds a
 * command here by name for its help text, and the order here is the order the help uses.
 */
#include "host/host_command.h"

const QVector<HostCommand>& HostCommands()
{
    // The list is built once on the first call and returned by reference, so the entries stay
    // valid for the rest of the run.
    static const QVector<HostCommand> commands = {
        {QStringLiteral("run"), QStringLiteral("zepra run [--db DIR] [--modeless] [--erro-em-janela] [--screenshot ARQUIVO]"),
         QStringLiteral("Abre o cadastro de localização de pneus sobre um servidor ZEPRA."), RunRun},
        {QStringLiteral("pesquisa"),
         QStringLiteral("zepra pesquisa padrao|campo|localiza [--db DIR] [--coluna N] [--campo N] [--operador N] "
                        "[--sem-pesquisa] [--ordem COLUNA] [--valor TEXTO] [--screenshot ARQUIVO] SQL"),
         QStringLiteral("Abre uma das pesquisas do módulo sobre o comando SQL dado e escreve o valor escolhido."),
         RunPesquisa},
        {QStringLiteral("init"), QStringLiteral("zepra init [--force] DIR"),
         QStringLiteral("Cria um servidor ZEPRA de demonstração no diretório DIR."), RunInit},
        {QStringLiteral("sql"), QStringLiteral("zepra sql DIR [-c COMANDO]..."),
         QStringLiteral("Console do servidor ZEPRA: executa comandos SQL e mostra os resultados."), RunSql},
    };
    return commands;
}
