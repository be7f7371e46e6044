#pragma once
#include "platform/ui/graphiccontrol.h"

#include <QPixmap>

// A picture at the control's top-left corner. Drawn transparent, the parts
// the picture leaves clear show what lies under the control.
class TImage : public TGraphicControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);
    bool Transparent() const { return !Opaque(); }
    void SetTransparent(bool transparent) { SetOpaque(!transparent); }

protected:
    void Paint() override;

private:
    QPixmap picture_;
};
