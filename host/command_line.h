#pragma once
#include <QCommandLineParser>
#include <QString>
#include <optional>

// Qt's command-line texts ("Usage", "Unknown option", ...) in Portuguese, like
// the rest of the program. Call once the application object exists.
void InstallPortugueseParserTexts();

// One zepra command's arguments (those after its name), parsed by
// QCommandLineParser. Its help is the command's usage line and description,
// the options and arguments, and any notes.
class CommandLine {
public:
    // `command` names one of HostCommands(), whose usage and description it shows.
    explicit CommandLine(const QString& command, const QString& notes = {});

    QCommandLineParser& Parser() { return parser_; }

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
