/*
 * While AutoSize is on, keeps the label sized to its caption whenever the caption, the AutoSize
 * flag or the font changes.
 */
#include "platform/ui/label.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    // The text is plain, so a caption containing angle brackets shows literally.
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    FitToCaption();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitToCaption();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitToCaption();
}

void TLabel::FitToCaption()
{
    if (autoSize_) resize(sizeHint());
}
