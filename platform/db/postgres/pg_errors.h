#pragma once
#include <QString>

struct pg_result;

// A PostgreSQL failure told in the embedded server's words, "ORA-NNNNN: text",
// with the same codes: a message the server's own routines raise as ORA text
// is kept as it is.
QString OracleMessage(const pg_result* result, const QString& connectionMessage);
