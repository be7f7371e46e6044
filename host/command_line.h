#pragma once
#include <QCommandLineParser>
#include <QString>
#include <optional>

// -h, --help and --help-all (the same help: zepra reads no Qt options from
// its command line), with Qt's own texts.
void AddHelpOptions(QCommandLineParser& parser);
bool HelpAsked(const QCommandLineParser& parser);

// One zepra command's arguments (those after its name), parsed by
// QCommandLineParser. Its help is the command's usage line and description,
// the options and arguments, and any notes.
class CommandLine {
public:
    // `command` names one of HostCommands(), whose usage and description it shows.
    explicit CommandLine(const QString& command, const QString& notes = {});

    QCommandLineParser& Parser() { return parser_; }
    const QCommandLineParser& Parser() const { return parser_; }
    // The option's value; none when it was not given.
    std::optional<QString> Value(const QString& option) const;

    // An exit code when the command ends here: 0 after printing the help for
    // --help; 2 after naming a wrong argument, with the help, on standard error.
    std::optional<int> Parse(const QStringList& arguments);
    // Names a wrong argument that the command itself found; returns 2.
    int Wrong(const QString& what) const;
    QString Help() const;

private:
    QString usage_;
    QString notes_;
    QCommandLineParser parser_;
};
