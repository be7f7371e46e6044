/*
 * Sets a private runtime directory when XDG_RUNTIME_DIR is empty. Unless ZEPRA_QT_MESSAGES is set
 * and non-empty, it also filters Qt's messages, passing only critical and fatal ones on to the
 * handler installed before.
 */
#include "host/quiet_platform.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <unistd.h>

namespace {

// The handler that was in place before DropNotices; it is set only when the filter is installed.
QtMessageHandler qtOwnHandler = nullptr;

void DropNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    qtOwnHandler(type, context, message);
}

// Qt falls back to /tmp/runtime-<user> itself, but says so on every start.
void EnsureRuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString path = QDir::tempPath() + QStringLiteral("/runtime-zepra-") + QString::number(getuid());
    // If the folder cannot be made, the variable stays unset and Qt's own fallback applies.
    if (!QDir().mkpath(path)) return;
    // Owner-only access.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

}  // namespace

void QuietenPlatform()
{
    EnsureRuntimeDirectory();
    if (qEnvironmentVariableIsEmpty("ZEPRA_QT_MESSAGES")) qtOwnHandler = qInstallMessageHandler(DropNotices);
}
