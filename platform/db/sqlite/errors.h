#pragma once
#include <QString>

// SQLite's failures told in the server's own words: "ORA-NNNNN: text".
// A message that already is an ORA message (raised by a trigger or a routine)
// passes unchanged.
QString OracleMessage(int sqliteResultCode, const QString& sqliteMessage);
