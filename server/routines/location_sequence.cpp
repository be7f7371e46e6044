#include "server/routines/server_routines.h"
#include "server/schema_connection.h"
#include "server/sql_runner.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace ZepraServer {

namespace {

// Moves the sequence on and returns its new value: past every code the
// sequence gave before and past every code in the table.
const QString kNextCode = QStringLiteral(
    "INSERT INTO \"ZEPRA_FRO\".SEQUENCIA (NOME, ULTIMO_VALOR) "
    "VALUES ('LOCALIZACAO', (SELECT IFNULL(MAX(CODIGO_LOCALIZACAO), 0) + 1 FROM \"ZEPRA_FRO\".LOCALIZACAO)) "
    "ON CONFLICT (NOME) DO UPDATE SET ULTIMO_VALOR = MAX(ULTIMO_VALOR + 1, excluded.ULTIMO_VALOR) "
    "RETURNING ULTIMO_VALOR");

QVariant NextCode(RoutineContext& context, const QVector<QVariant>&)
{
    // Inside the caller's own write transaction the caller's connection already
    // holds the lock. Otherwise a connection of our own takes the lock at once
    // and commits, as a sequence does: a caller that only read before us cannot
    // go stale, and two users never get the same code.
    if (sqlite3_txn_state(context.db, "ZEPRA_FRO") == SQLITE_TXN_WRITE) return SqlValue(context.db, kNextCode);

    const QString file = QString::fromUtf8(sqlite3_db_filename(context.db, "ZEPRA_FRO"));
    SchemaConnection own(QFileInfo(file).absolutePath(), {QStringLiteral("ZEPRA_FRO")}, SchemaConnection::Files::MustExist);
    RunScript(own.Handle(), QStringLiteral("BEGIN IMMEDIATE"));
    try {
        const QVariant code = SqlValue(own.Handle(), kNextCode);
        RunScript(own.Handle(), QStringLiteral("COMMIT"));
        return code;
    } catch (...) {
        sqlite3_exec(own.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace

Routine LocationSequenceRoutine() { return {QStringLiteral("ZEPRA_FRO.ULTIMA_LOCALIZACAO"), 0, NextCode}; }

}  // namespace ZepraServer
