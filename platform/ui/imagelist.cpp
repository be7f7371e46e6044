/*
 * Stores each picture at the list's size: a picture of another size is stretched to fit, ignoring
 * aspect ratio.
 */
#include "platform/ui/imagelist.h"

void TImageList::Add(const QPixmap& picture)
{
    images_.append(picture.size() == size_ ? picture : picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
