#include "server/routines/server_routines.h"
#include "server/sql_runner.h"

namespace ZepraServer {

namespace {

// Records the pending inconsistencies for review, each once.
QVariant Record(RoutineContext& context, const QVector<QVariant>&)
{
    RunSql(context.db, QStringLiteral(
        "INSERT INTO \"ZEPRA_FIS\".INCONSISTENCIA_CONTABILIZACAO "
        "  (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
        "SELECT P.CODIGO_EMPRESA, P.DATA, P.CHAVE, P.ESPECIE, P.DOCUMENTO, P.DESCRICAO_ERRO "
        "  FROM \"ZEPRA_FIS\".INCONSISTENCIA_PENDENTE P "
        " WHERE NOT EXISTS (SELECT 1 FROM \"ZEPRA_FIS\".INCONSISTENCIA_CONTABILIZACAO I "
        "                    WHERE I.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND I.DATA IS P.DATA AND I.CHAVE IS P.CHAVE "
        "                      AND I.ESPECIE IS P.ESPECIE AND I.DOCUMENTO IS P.DOCUMENTO "
        "                      AND I.DESCRICAO_ERRO IS P.DESCRICAO_ERRO) "
        " ORDER BY P.DATA"));
    return {};
}

// Clears the pending inconsistencies once they have been reviewed.
QVariant Clear(RoutineContext& context, const QVector<QVariant>&)
{
    RunSql(context.db, QStringLiteral("DELETE FROM \"ZEPRA_FIS\".INCONSISTENCIA_PENDENTE"));
    return {};
}

}  // namespace

QVector<Routine> AccountingInconsistencyRoutines()
{
    return {
        {QStringLiteral("ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, Record},
        {QStringLiteral("ZEPRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, Clear},
    };
}

}  // namespace ZepraServer
