#include "host/command_line.h"

#include "host/console_output.h"
#include "host/host_command.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace {

class PortugueseParserTexts : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        static const QHash<QByteArray, QString> texts = {
            {"Usage: %1", QStringLiteral("Uso: %1")},
            {"Options:", QStringLiteral("Opções:")},
            {"Arguments:", QStringLiteral("Argumentos:")},
            {"[options]", QStringLiteral("[opções]")},
            {"Displays help on commandline options.", QStringLiteral("Mostra esta ajuda.")},
            {"Displays help including Qt specific options.", QStringLiteral("Mostra esta ajuda com as opções do Qt.")},
            {"Displays version information.", QStringLiteral("Mostra a versão.")},
            {"Unknown option '%1'.", QStringLiteral("opção desconhecida: '%1'")},
            {"Unknown options: %1.", QStringLiteral("opções desconhecidas: %1")},
            {"Missing value after '%1'.", QStringLiteral("falta o valor de '%1'")},
            {"Unexpected value after '%1'.", QStringLiteral("'%1' não leva valor")},
        };
        if (qstrcmp(context, "QCommandLineParser") != 0) return {};
        return texts.value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

void InstallPortugueseParserTexts()
{
    static PortugueseParserTexts texts;
    QCoreApplication::installTranslator(&texts);
}

CommandLine::CommandLine(const QString& command, const QString& notes) : notes_(notes)
{
    for (const HostCommand& known : HostCommands()) {
        if (known.name != command) continue;
        usage_ = known.usage;
        parser_.setApplicationDescription(known.description);
    }
    parser_.addHelpOption();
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
    if (!parser_.parse(QStringList{QStringLiteral("zepra")} + arguments)) return Wrong(parser_.errorText());
    if (parser_.isSet(QStringLiteral("help"))) {
        PrintLine(Help().trimmed());
        return 0;
    }
    return std::nullopt;
}

int CommandLine::Wrong(const QString& what) const
{
    const QString command = usage_.section(u' ', 0, 1);
    PrintError(command + QStringLiteral(": ") + what + QStringLiteral("\n\n") + Help().trimmed());
    return 2;
}
