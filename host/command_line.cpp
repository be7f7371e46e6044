/*
 * Wraps QCommandLineParser for one subcommand. The constructor takes the command's usage and
 * description from HostCommands. Help swaps Qt's first usage line for that usage. Parse and Wrong
 * turn help requests and bad arguments into exit codes 0 and 2.
 */
#include "host/command_line.h"

#include "host/console_output.h"
#include "host/host_command.h"

#include <QCoreApplication>

namespace {
const QString kHelpAll = QStringLiteral("help-all");
}

void AddHelpOptions(QCommandLineParser& parser)
{
    // The text is looked up in Qt's own "QCommandLineParser" translation context, so any
    // translation Qt ships for its help option applies here too.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options.")});
    QCommandLineOption helpAll(kHelpAll);
    helpAll.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(helpAll);
}

bool HelpAsked(const QCommandLineParser& parser)
{
    // Checking "help" also covers -h, because both names belong to one option.
    return parser.isSet(QStringLiteral("help")) || parser.isSet(kHelpAll);
}

CommandLine::CommandLine(const QString& command, const QString& notes) : notes_(notes)
{
    // The loop does not stop at the first match. An unknown command name leaves the usage and
    // description empty.
    for (const HostCommand& known : HostCommands()) {
        if (known.name != command) continue;
        usage_ = known.usage;
        parser_.setApplicationDescription(known.description);
    }
    AddHelpOptions(parser_);
}

QString CommandLine::Help() const
{
    // Qt's first line names the program file; ours names the command.
    QString text = parser_.helpText();
    text = QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(usage_) + text.mid(text.indexOf(u'\n'));
    if (!notes_.isEmpty()) text += u'\n' + notes_ + u'\n';
    return text;
}

std::optional<int> CommandLine::Parse(const QStringList& arguments)
{
    // QCommandLineParser treats its first element as the program name, so a name is put in front
    // and the command's own arguments follow.
    if (!parser_.parse(QStringList{QStringLiteral("zepra")} + arguments)) return Wrong(parser_.errorText());
    if (HelpAsked(parser_)) {
        PrintLine(Help().trimmed());
        return 0;
    }
    return std::nullopt;
}

std::optional<QString> CommandLine::Value(const QString& option) const
{
    if (!parser_.isSet(option)) return std::nullopt;
    return parser_.value(option);
}

int CommandLine::Wrong(const QString& what) const
{
    // This keeps the usage's first two words, e.g. "zepra init [--force] DIR" gives "zepra init"
    // as the prefix of the error.
    const QString command = usage_.section(u' ', 0, 1);
    PrintError(command + QStringLiteral(": ") + what + QStringLiteral("\n\n") + Help().trimmed());
    return 2;
}
