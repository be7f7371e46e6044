// The dialect's translator for PostgreSQL over any text: each statement it
// passes to the server is one statement as PostgreSQL itself reads it (no
// semicolon outside its strings, names and comments, whatever their kind),
// and anything it cannot map is an "ORA-NNNNN" failure, never a crash.
#include "platform/base/exception.h"
#include "platform/db/postgres/pg_dialect.h"
#include "platform/db/postgres/pg_statements.h"

#include <cstdlib>

namespace {

const PgRoutines& Routines()
{
    static const PgRoutines routines = {
        {QStringLiteral("SYSDATE"), {QStringLiteral("zepra.sysdate"), 0}},
        {QStringLiteral("ZEPRA_FRO.ULTIMA_LOCALIZACAO"), {QStringLiteral("zepra_fro.ultima_localizacao"), 0}},
        {QStringLiteral("ZEPRA.PKG_ZEPRA.GET_EMPRESA"), {QStringLiteral("zepra.pkg_zepra__get_empresa"), 0}},
        {QStringLiteral("ZEPRA.PKG_ERRO.MENSAGEM_ERRO"), {QStringLiteral("zepra.pkg_erro__mensagem_erro"), 1}},
    };
    return routines;
}

void Check(bool promise)
{
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const PgTranslation translation = TranslateForPostgres(sql, Routines());
        Check(!translation.statements.isEmpty() || translation.isBlock);
        for (const PgStatement& statement : translation.statements) Check(PgStatements(statement.sql).size() == 1);
    } catch (const EDatabaseError& error) {
        Check(QString::fromUtf8(error.what()).startsWith(QStringLiteral("ORA-")));
    }
    return 0;
}
