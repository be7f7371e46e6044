/*
 * Reads one named setting's VALOR from ZEPRA.SERVIDOR_PARAMETRO through SqlValue, as text.
 */
#include "server/routines/server_parameter.h"

#include "server/sql_runner.h"

namespace ZepraServer {

QString ServerParameter(sqlite3* db, const QString& name)
{
    return SqlValue(db, QStringLiteral("SELECT VALOR FROM \"ZEPRA\".SERVIDOR_PARAMETRO WHERE NOME = ?1"), {name}).toString();
}

}  // namespace ZepraServer
