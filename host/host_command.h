#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A subcommand of the zepra program: `zepra <name> <arguments>`.
struct HostCommand {
    QString name;
    QString usage;                          // its line in the help text
    QString description;                    // what it does, in a sentence
    int (*run)(const QStringList& arguments);   // the exit code
};

// Commands start on a console application, so that --help and a wrong
// argument need no display; a command that shows windows calls this once its
// arguments are read, and gets the widget application in its place.
void UseWindows();

// Every subcommand the program knows, in the order the help lists them.
const QVector<HostCommand>& HostCommands();

// Subcommands, one file each.
int RunRun(const QStringList& arguments);
int RunPesquisa(const QStringList& arguments);
int RunInit(const QStringList& arguments);
int RunSql(const QStringList& arguments);
