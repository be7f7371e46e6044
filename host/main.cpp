// zepra: the host application of the tire location module and the console
// of its embedded server.
#include "host/command_line.h"
#include "host/console_output.h"
#include "host/host_command.h"
#include "host/password_prompt.h"
#include "host/program_icon.h"
#include "host/quiet_platform.h"
#include "platform/db/postgres/pg_server_name.h"
#include "platform/ui/qtportuguese.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <memory>

namespace {

int g_argc = 0;
char** g_argv = nullptr;
std::unique_ptr<QCoreApplication> g_application;

// One application object at a time: the old one goes before the new one is made.
template <class Application>
void StartApplication()
{
    g_application.reset();
    g_application = std::make_unique<Application>(g_argc, g_argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEPRA_VERSION));
    UseQtPortuguese();
}

const HostCommand* FindCommand(const QString& name)
{
    for (const HostCommand& command : HostCommands())
        if (command.name == name) return &command;
    return nullptr;
}

// The commands, then the program's own options in Qt's words.
QString ProgramHelp(const QCommandLineParser& parser)
{
    QString text = QStringLiteral("Uso: zepra COMANDO [opções]\n\n"
                                  "Cadastro de localização de pneus do ZEPRA e console do seu servidor.\n\nComandos:\n");
    for (const HostCommand& command : HostCommands())
        text += QStringLiteral("  %1\n      %2\n").arg(command.usage, command.description);
    const QString options = parser.helpText();
    text += u'\n' + options.mid(options.indexOf(QCoreApplication::translate("QCommandLineParser", "Options:")));
    return text + QStringLiteral("\nzepra COMANDO --help mostra as opções de cada comando.");
}

// zepra with no command, or with the program's own options.
int RunProgramOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    AddHelpOptions(parser);
    const QCommandLineOption version = parser.addVersionOption();
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    QString wrong;
    if (!parser.parse(arguments)) {
        wrong = parser.errorText();
    } else if (HelpAsked(parser) || parser.isSet(version)) {
        PrintLine(HelpAsked(parser) ? ProgramHelp(parser) : QStringLiteral("zepra " ZEPRA_VERSION));
        return 0;
    } else if (parser.positionalArguments().isEmpty()) {
        wrong = QStringLiteral("diga qual comando");
    } else {
        wrong = QStringLiteral("comando desconhecido: '%1'").arg(parser.positionalArguments().first());
    }
    PrintError(QStringLiteral("zepra: ") + wrong + QStringLiteral("\n\n") + ProgramHelp(parser));
    return 2;
}

// A password given on the command line is written over in the process's own
// arguments, so that ps and /proc show it masked (read them first).
void MaskPasswords(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        const QByteArray masked = MaskedServerName(QString::fromLocal8Bit(given)).toLocal8Bit();
        if (masked == given) continue;
        std::memset(argv[i], 0, given.size());
        std::memcpy(argv[i], masked.constData(), std::min(masked.size(), given.size()));
    }
}

}  // namespace

void UseWindows()
{
    if (qobject_cast<QApplication*>(g_application.get())) return;
    StartApplication<QApplication>();
    AskPasswordsInAWindow();
    // The taskbar finds the menu entry (zepra.desktop) and shows the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zepra"));
    QApplication::setWindowIcon(ProgramIcon());
}

int main(int argc, char* argv[])
{
    QuietenPlatform();
    g_argc = argc;
    g_argv = argv;
    StartApplication<QCoreApplication>();
    const QStringList arguments = QCoreApplication::arguments();
    MaskPasswords(argc, argv);
    AskPasswordsAtTheTerminal();
    const HostCommand* command = arguments.size() > 1 ? FindCommand(arguments[1]) : nullptr;
    const int status = command ? command->run(arguments.mid(2)) : RunProgramOptions(arguments);
    g_application.reset();
    return status;
}
