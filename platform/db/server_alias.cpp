/*
 * Resolves a server name. Names that are already a PostgreSQL connection or a directory pass
 * through unchanged; any other name is looked up as a ZEPRA_SERVER_ environment alias.
 */
#include "platform/db/server_alias.h"

#include "platform/db/postgres/pg_driver.h"

#include <QFileInfo>

namespace {
QString AliasVariable(const QString& serverName)
{
    QString alias = serverName.toUpper();
    for (QChar& c : alias)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) c = QLatin1Char('_');
    return QStringLiteral("ZEPRA_SERVER_") + alias;
}
}  // namespace

QString ResolvedServerName(const QString& serverName)
{
    const QString name = serverName.trimmed();
    if (name.isEmpty() || IsPostgresServer(name) || QFileInfo(name).isDir()) return name;
    const QByteArray resolved = qgetenv(AliasVariable(name).toLocal8Bit().constData());
    return resolved.isEmpty() ? name : QString::fromLocal8Bit(resolved).trimmed();
}
