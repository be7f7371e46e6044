// zepra: the host application of the tire location module and the console
// of its embedded server.
#include "host/host_command.h"
#include "host/quiet_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

int Usage()
{
    QString text = QStringLiteral("Uso:\n");
    for (const HostCommand& command : HostCommands()) text += QStringLiteral("  ") + command.usage + u'\n';
    std::fputs(text.toUtf8().constData(), stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QuietenPlatform();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const HostCommand& command : HostCommands()) {
        if (command.name != name) continue;
        std::unique_ptr<QCoreApplication> application;
        if (command.windows)
            application = std::make_unique<QApplication>(argc, argv);
        else
            application = std::make_unique<QCoreApplication>(argc, argv);
        return command.run(QCoreApplication::arguments().mid(2));
    }
    return Usage();
}
