#include "platform/db/sqlite/sqlite_driver.h"

#include "platform/base/exception.h"
#include "platform/db/server_alias.h"
#include "platform/db/sqlite/sqlite_connection.h"

#include <QFileInfo>

namespace {
// The engine knows its driver as soon as the library is loaded.
[[maybe_unused]] const bool registered = [] {
    RegisterDriver(std::make_shared<SqliteDriver>());
    return true;
}();

// The directory a server name stands for; ORA-12154 when none.
QString ServerDirectory(const QString& serverName)
{
    const QString name = ResolvedServerName(serverName);
    if (name.isEmpty() || !QFileInfo(name).isDir())
        throw EDatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified"));
    return name;
}
}

std::unique_ptr<DbConnection> SqliteDriver::Connect(const NameValueList& params)
{
    const QString directory = ServerDirectory(params.Value(QStringLiteral("SERVER NAME")));
    return std::make_unique<SqliteConnection>(directory, params.Value(QStringLiteral("USER NAME")),
                                              params.Value(QStringLiteral("PASSWORD")));
}
