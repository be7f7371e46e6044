#pragma once
#include <QString>

// A server name as it may be printed or shown: the password of a PostgreSQL
// connection (postgresql://user:secret@host/db, ?password=..., or the
// keyword password=...) replaced by asterisks; anything else unchanged.
QString MaskedServerName(const QString& serverName);
