#include "host/server_settings.h"

#include <QSettings>

QString ConfiguredServer()
{
    // Qt's native format on Unix is its INI format, in files named .conf (IniFormat would read .ini).
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zepra"), QStringLiteral("zepra"));
    // An unquoted value with commas (host=a,b port=p,q) reads as a list.
    const QVariant value = settings.value(QStringLiteral("servidor"));
    return (value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString()).trimmed();
}
