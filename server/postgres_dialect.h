#pragma once
#include <QString>

// The dialect's functions that PostgreSQL lacks or reads otherwise, as
// server functions zepra.ora_NAME: the driver calls ora_NAME where a
// statement calls NAME, and ora_add, ora_sub, ora_concat in place of + - ||.
namespace ZepraServer {

QString PostgresDialectFunctions();

}  // namespace ZepraServer
