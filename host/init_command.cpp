#include "host/console_output.h"
#include "host/host_command.h"
#include "platform/base/exception.h"
#include "platform/db/postgres/pg_driver.h"
#include "server/zepra_server.h"

#include <QDir>

// zepra init [--force] DIR: a new demo server.
int RunInit(const QStringList& arguments)
{
    QStringList rest = arguments;
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    if (rest.size() != 1 || rest.first().startsWith(u'-')) {
        PrintError(QStringLiteral("Uso: zepra init [--force] DIR"));
        return 2;
    }
    try {
        ZepraServer::CreateDemo(rest.first(), force);
    } catch (const ZepraServer::EServerExists& refusal) {
        PrintError(refusal.Message() + QStringLiteral(" (use --force para substituí-lo)"));
        return 1;
    } catch (const std::exception& failure) {
        PrintError(QString::fromUtf8(failure.what()));
        return 1;
    }
    const QString where = IsPostgresServer(rest.first()) ? rest.first() : QDir::toNativeSeparators(QDir(rest.first()).absolutePath());
    PrintLine(QStringLiteral("Servidor ZEPRA de demonstração criado em %1").arg(where));
    return 0;
}
