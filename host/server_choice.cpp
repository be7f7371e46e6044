/*
 * Picks the server directory or connection to use: the name given on the command line, else the
 * configured one, else the user's demo server, created when absent. A named or configured server
 * must already exist. Otherwise an Exception says what is at that path, and adds how to create a
 * server when the path is missing or empty.
 */
#include "host/server_choice.h"

#include "host/server_settings.h"
#include "platform/base/exception.h"
#include "platform/db/postgres/pg_driver.h"
#include "platform/db/server_alias.h"
#include "server/zepra_server.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

// Absolute and with native separators, for messages.
QString Shown(const QString& dir) { return QDir::toNativeSeparators(QDir(dir).absolutePath()); }

QString ExistingServer(const QString& name)
{
    const QString dir = ResolvedServerName(name);
    // A PostgreSQL connection or an existing ZEPRA server is returned as it is; everything below
    // only picks which error to throw.
    if (IsPostgresServer(dir) || ZepraServer::IsServer(dir)) return dir;
    const QFileInfo where(dir);
    const QString init = QStringLiteral(" Um servidor novo se cria com: zepra init %1").arg(Shown(dir));
    if (!where.exists())
        throw Exception(QStringLiteral("O diretório %1 não existe; nada foi criado.").arg(Shown(dir)) + init);
    if (!where.isDir())
        throw Exception(QStringLiteral("%1 não é um diretório de servidor ZEPRA").arg(Shown(dir)));
    // Hidden and system entries count, so a directory holding only dotfiles is not called empty.
    if (QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        throw Exception(QStringLiteral("O diretório %1 está vazio: não contém um servidor ZEPRA.").arg(Shown(dir)) + init);
    throw Exception(QStringLiteral("%1 não contém um servidor ZEPRA").arg(Shown(dir)));
}

QString UsersDemoServer()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/demo");
    // Created only on first use; later calls find it and return its path without a notice.
    if (!ZepraServer::IsServer(dir)) {
        ZepraServer::CreateDemo(dir, false);
        std::fprintf(stderr, "Servidor de demonstração criado em %s\n", qPrintable(Shown(dir)));
    }
    return dir;
}

}  // namespace

QString ServerToUse(const std::optional<QString>& named)
{
    if (named) return ExistingServer(*named);
    const QString configured = ConfiguredServer();
    // An empty configured value counts as none.
    if (!configured.isEmpty()) return ExistingServer(configured);
    return UsersDemoServer();
}
