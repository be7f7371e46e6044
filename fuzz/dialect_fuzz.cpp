// The dialect's tokenizer and translator over any text: each token is the
// text it came from, what the translator gives SQLite is whole, and anything
// it cannot map is an "ORA-NNNNN" failure, never a crash.
#include "platform/base/exception.h"
#include "platform/db/sqlite/dialect.h"
#include "platform/db/sqlite/sql_tokens.h"

#include <cstdlib>

namespace {

const RoutineCatalog& Catalog()
{
    static const RoutineCatalog catalog = [] {
        RoutineCatalog routines;
        routines.Add({QStringLiteral("ZEPRA_FRO.ULTIMA_LOCALIZACAO"), 0, {}});
        routines.Add({QStringLiteral("ZEPRA.PKG_ZEPRA.GET_EMPRESA"), 0, {}});
        routines.Add({QStringLiteral("ZEPRA.PKG_ERRO.MENSAGEM_ERRO"), 1, {}});
        routines.Add({QStringLiteral("SYSDATE"), 0, {}});
        return routines;
    }();
    return catalog;
}

void Check(bool promise)
{
    if (!promise) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SqlScan scan = ScanSql(sql);
    int previousEnd = 0;
    for (const SqlToken& token : scan.tokens) {
        Check(!token.text.isEmpty() && token.position >= previousEnd);
        Check(sql.mid(token.position, token.text.size()) == token.text);
        previousEnd = token.position + token.text.size();
    }
    try {
        const SqliteTranslation translation = TranslateOracleSql(sql, Catalog());
        Check(!translation.statements.isEmpty() || translation.isBlock);
        // What goes to SQLite is whole: no string, name or comment left open.
        for (const SqliteStatement& statement : translation.statements) Check(ScanSql(statement.sql).open == SqlOpen::Nothing);
    } catch (const EDatabaseError& error) {
        Check(QString::fromUtf8(error.what()).startsWith(QStringLiteral("ORA-")));
    }
    return 0;
}
