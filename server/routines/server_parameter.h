#pragma once
#include <QString>

struct sqlite3;

namespace ZepraServer {
// A setting of ZEPRA.SERVIDOR_PARAMETRO, read afresh at every call so that an
// UPDATE takes effect at once; empty when the setting is missing.
QString ServerParameter(sqlite3* db, const QString& name);
}
