#include "platform/db/sqlite/sqlite_driver.h"

#include "platform/base/exception.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QFileInfo>

namespace {
// The engine knows its driver as soon as the library is loaded.
[[maybe_unused]] const bool registered = [] {
    RegisterDriver(std::make_shared<SqliteDriver>());
    return true;
}();

QString AliasVariable(const QString& serverName)
{
    QString alias = serverName.trimmed().toUpper();
    for (QChar& c : alias)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) c = QLatin1Char('_');
    return QStringLiteral("ZEPRA_SERVER_") + alias;
}

// The directory a server name stands for; ORA-12154 when none.
QString ServerDirectory(const QString& serverName)
{
    const QString name = serverName.trimmed();
    if (!name.isEmpty() && QFileInfo(name).isDir()) return name;
    const QString variable = AliasVariable(name);
    const QByteArray resolved = name.isEmpty() ? QByteArray() : qgetenv(variable.toLocal8Bit().constData());
    if (resolved.isEmpty()) throw EDatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    return QString::fromLocal8Bit(resolved);
}
}

std::unique_ptr<DbConnection> SqliteDriver::Connect(const NameValueList& params)
{
    const QString directory = ServerDirectory(params.Value(QStringLiteral("SERVER NAME")));
    return std::make_unique<SqliteConnection>(directory, params.Value(QStringLiteral("USER NAME")),
                                              params.Value(QStringLiteral("PASSWORD")));
}
