#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A subcommand of the zepra program: `zepra <name> <arguments>`.
struct HostCommand {
    QString name;
    QString usage;                          // its line in the help text
    bool windows = false;                   // needs the widget application (else a console one)
    int (*run)(const QStringList& arguments);   // the exit code
};

// Every subcommand the program knows, in the order the help lists them.
const QVector<HostCommand>& HostCommands();

// Subcommands, one file each.
int RunRun(const QStringList& arguments);
int RunPesquisa(const QStringList& arguments);
int RunInit(const QStringList& arguments);
int RunSql(const QStringList& arguments);
