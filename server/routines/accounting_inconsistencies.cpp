#include "platform/base/exception.h"
#include "server/routines/server_routines.h"
#include "server/sql_runner.h"

#include <map>
#include <mutex>

namespace ZepraServer {

namespace {

// The package's session state, as on the server we imitate: the
// inconsistencies the online accounting found in this session's refused
// statements. It is no table, so the rollback of the refused statement
// leaves it; grava_inconsistencia records it and zera_inconsistencia clears it.
std::mutex g_sessionsMutex;
std::map<sqlite3*, QVector<SqlRow>> g_sessions;

// Ends a connection's session with the connection: each connection keeps a
// copy of every routine of its own and frees it when it closes.
class SessionEnd {
public:
    SessionEnd() = default;
    SessionEnd(const SessionEnd&) {}   // a new connection's copy belongs to no session yet
    SessionEnd& operator=(const SessionEnd&) = delete;
    ~SessionEnd()
    {
        if (!db_) return;
        const std::lock_guard lock(g_sessionsMutex);
        g_sessions.erase(db_);
    }
    void Join(sqlite3* db) { db_ = db; }

private:
    sqlite3* db_ = nullptr;
};

Routine SessionRoutine(const QString& name, int argumentCount,
                       std::function<QVariant(RoutineContext&, const QVector<QVariant>&)> body)
{
    return {name, argumentCount,
            [end = SessionEnd(), body = std::move(body)](RoutineContext& context, const QVector<QVariant>& arguments) mutable {
                end.Join(context.db);
                return body(context, arguments);
            }};
}

const QString kInconsistencyColumns = QStringLiteral("CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO");

// Records one inconsistency for review unless the same one is already there.
void RecordOnce(sqlite3* db, const SqlRow& inconsistency)
{
    RunSql(db, QStringLiteral(
        "INSERT INTO \"ZEPRA_FIS\".INCONSISTENCIA_CONTABILIZACAO (%1) "
        "SELECT ?1, ?2, ?3, ?4, ?5, ?6 "
        " WHERE NOT EXISTS (SELECT 1 FROM \"ZEPRA_FIS\".INCONSISTENCIA_CONTABILIZACAO I "
        "                    WHERE I.CODIGO_EMPRESA = ?1 AND I.DATA IS ?2 AND I.CHAVE IS ?3 AND I.ESPECIE IS ?4 "
        "                      AND I.DOCUMENTO IS ?5 AND I.DESCRICAO_ERRO IS ?6)").arg(kInconsistencyColumns),
           inconsistency);
}

// Records the pending inconsistencies and those of this session for review, each once.
QVariant Record(RoutineContext& context, const QVector<QVariant>&)
{
    const auto pending = RunSql(context.db, QStringLiteral("SELECT %1 FROM \"ZEPRA_FIS\".INCONSISTENCIA_PENDENTE ORDER BY DATA")
                                                .arg(kInconsistencyColumns));
    for (const SqlRow& inconsistency : pending) RecordOnce(context.db, inconsistency);
    QVector<SqlRow> session;
    {
        const std::lock_guard lock(g_sessionsMutex);
        session = g_sessions[context.db];
    }
    for (const SqlRow& inconsistency : session) RecordOnce(context.db, inconsistency);
    return {};
}

// Clears the pending inconsistencies and this session's once they have been reviewed.
QVariant Clear(RoutineContext& context, const QVector<QVariant>&)
{
    RunSql(context.db, QStringLiteral("DELETE FROM \"ZEPRA_FIS\".INCONSISTENCIA_PENDENTE"));
    const std::lock_guard lock(g_sessionsMutex);
    g_sessions.erase(context.db);
    return {};
}

// Before a location is deleted: the online accounting refuses while entries
// of its own refer to the location, and keeps one inconsistency per entry
// in the session to explain why.
QVariant CheckLocationDeletion(RoutineContext& context, const QVector<QVariant>& arguments)
{
    const QVariant code = arguments[0];
    const auto entries = RunSql(context.db, QStringLiteral(
        "SELECT C.CODIGO_EMPRESA, C.DATA, C.CHAVE, C.ESPECIE, C.DOCUMENTO, L.DESCRICAO "
        "  FROM \"ZEPRA_FRO\".LOCALIZACAO_CONTABIL C "
        "  LEFT JOIN \"ZEPRA_FRO\".LOCALIZACAO L ON L.CODIGO_LOCALIZACAO = C.CODIGO_LOCALIZACAO "
        " WHERE C.CODIGO_LOCALIZACAO = ?1 ORDER BY C.DATA, C.CHAVE"), {code});
    if (entries.isEmpty()) return {};

    const QString location = QStringLiteral("%1 - %2").arg(code.toString(), entries.first()[5].toString());
    QVector<SqlRow> found;
    for (const SqlRow& entry : entries) {
        const QString description =
            QStringLiteral("O lançamento %1 (%2) está contabilizado na localização %3; a localização não pode ser excluída "
                           "enquanto a contabilização on-line tiver lançamentos nela. Estorne ou transfira o lançamento "
                           "antes de excluir a localização.")
                .arg(entry[4].toString(), entry[3].toString(), location);
        found.append({entry[0], entry[1], entry[2], entry[3], entry[4], description});
    }
    {
        const std::lock_guard lock(g_sessionsMutex);
        QVector<SqlRow>& session = g_sessions[context.db];
        for (const SqlRow& inconsistency : found)
            if (!session.contains(inconsistency)) session.append(inconsistency);
    }
    throw EDatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE: a localização %1 tem %2 lançamento(s) na contabilização "
                                        "on-line e não pode ser excluída")
                             .arg(location)
                             .arg(entries.size()));
}

}  // namespace

QVector<Routine> AccountingInconsistencyRoutines()
{
    return {
        SessionRoutine(QStringLiteral("ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, Record),
        SessionRoutine(QStringLiteral("ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, Clear),
        SessionRoutine(kCheckLocationDeletionRoutine, 1, CheckLocationDeletion),
    };
}

}  // namespace ZepraServer
