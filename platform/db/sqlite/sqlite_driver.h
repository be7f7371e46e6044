#pragma once
#include "platform/db/driver.h"

// The "EMBEDDED" driver of the engine: logs in to the embedded server (the
// "ORACLE" driver hands it every server name that is no PostgreSQL connection).
//
// "SERVER NAME" is the server's directory, or an alias of one (ResolvedServerName).
// "USER NAME" and "PASSWORD" are checked against the server's accounts.
class SqliteDriver : public DbDriver {
public:
    QString Name() const override { return QStringLiteral("EMBEDDED"); }
    std::unique_ptr<DbConnection> Connect(const NameValueList& params) override;
};
