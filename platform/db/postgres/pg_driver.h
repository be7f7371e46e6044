#pragma once
#include "platform/db/driver.h"

// The engine's driver for a ZEPRA server in a PostgreSQL database.
class PostgresDriver : public DbDriver {
public:
    QString Name() const override { return QStringLiteral("POSTGRESQL"); }
    // SERVER NAME is the libpq connection; USER NAME and PASSWORD the ZEPRA account.
    std::unique_ptr<DbConnection> Connect(const NameValueList& params) override;
};

// Whether a server name is a PostgreSQL connection rather than a server
// directory: postgresql://..., postgres://... or libpq keywords (host=...).
bool IsPostgresServer(const QString& serverName);
