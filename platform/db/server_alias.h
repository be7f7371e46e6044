#pragma once
#include <QString>

// The server a SERVER NAME stands for: a server directory or a PostgreSQL
// connection as it is, or an alias that the environment variable
// ZEPRA_SERVER_<ALIAS> resolves to either kind (the alias upper-cased, every
// character other than a letter, digit or '_' written as '_').
// A name that is none of these comes back as it is, for the driver to refuse.
QString ResolvedServerName(const QString& serverName);
