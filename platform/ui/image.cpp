/*
 * Keeps a pixmap and repaints when it changes. It draws the pixmap unscaled at the top-left,
 * filling behind it only when opaque.
 */
#include "platform/ui/image.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TGraphicControl(parent) {}

void TImage::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void TImage::Paint()
{
    if (Opaque())
        Canvas()->fillRect(rect(), Color());
    Canvas()->drawPixmap(0, 0, picture_);
}
