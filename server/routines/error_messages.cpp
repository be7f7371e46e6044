#include "platform/base/exception.h"
#include "server/routines/server_routines.h"
#include "server/sql_runner.h"

#include <QRegularExpression>

namespace ZepraServer {

namespace {

// The text a user should read in place of a technical message: the first row
// of ZEPRA.MENSAGEM_ERRO whose pattern (a regular expression) occurs in the
// message, with %1..%9 replaced by the pattern's captures. Any other message
// comes back unchanged.
QVariant UserMessage(RoutineContext& context, const QVector<QVariant>& arguments)
{
    if (arguments[0].isNull()) return {};
    const QString technical = arguments[0].toString();
    const auto rows = RunSql(context.db, QStringLiteral("SELECT PADRAO, MENSAGEM FROM \"ZEPRA\".MENSAGEM_ERRO ORDER BY SEQUENCIA"));
    for (const SqlRow& row : rows) {
        const QRegularExpressionMatch match = QRegularExpression(row[0].toString()).match(technical);
        if (!match.hasMatch()) continue;
        QString text = row[1].toString();
        for (int i = 9; i >= 1; --i) text.replace(u'%' + QString::number(i), match.captured(i));
        return text;
    }
    return technical;
}

}  // namespace

QVector<Routine> ErrorRoutines()
{
    return {
        {QStringLiteral("ZEPRA.PKG_ERRO.MENSAGEM_ERRO"), 1, UserMessage},
        {kRaiseErrorRoutine, 1,
         [](RoutineContext&, const QVector<QVariant>& arguments) -> QVariant { throw EDatabaseError(arguments[0].toString()); }},
    };
}

}  // namespace ZepraServer
