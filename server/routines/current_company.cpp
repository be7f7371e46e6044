#include "server/routines/server_parameter.h"
#include "server/routines/server_routines.h"

namespace ZepraServer {

// The company the server works for: the stored EMPRESA_CORRENTE, 1 when unset.
Routine CurrentCompanyRoutine()
{
    return {QStringLiteral("ZEPRA.PKG_ZEPRA.GET_EMPRESA"), 0, [](RoutineContext& context, const QVector<QVariant>&) -> QVariant {
                bool ok = false;
                const qint64 company = ServerParameter(context.db, QStringLiteral("EMPRESA_CORRENTE")).trimmed().toLongLong(&ok);
                return ok ? company : 1;
            }};
}

}  // namespace ZepraServer
