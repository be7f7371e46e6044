/*
 * Grabs a widget into an RGB32 image so pixel colours compare exactly; Screenshot also saves it as
 * a PNG under ZEPRA_SCREENSHOT_DIR.
 */
#include "tests/framework/screenshot.h"

#include <QDir>
#include <QWidget>

QImage Render(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Screenshot(QWidget* widget, const QString& name)
{
    const QImage image = Render(widget);
    QDir().mkpath(QStringLiteral(ZEPRA_SCREENSHOT_DIR));
    image.save(QStringLiteral(ZEPRA_SCREENSHOT_DIR "/%1.png").arg(name));
    return image;
}
