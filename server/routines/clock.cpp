#include "platform/base/datetime.h"
#include "server/routines/server_parameter.h"
#include "server/routines/server_routines.h"

namespace ZepraServer {

// The server's clock: the machine's, shifted by a stored number of seconds
// (RELOGIO_DESLOCAMENTO_SEGUNDOS), so a server whose clock is off can be shown.
Routine ClockRoutine()
{
    return {QStringLiteral("SYSDATE"), 0, [](RoutineContext& context, const QVector<QVariant>&) -> QVariant {
                const qint64 offset = ServerParameter(context.db, QStringLiteral("RELOGIO_DESLOCAMENTO_SEGUNDOS")).toLongLong();
                return Clock::Now().addSecs(offset);
            }};
}

}  // namespace ZepraServer
