/*
 * Makes a Qt check box take keyboard focus and routes the user's clicks to OnClick through React.
 */
#include "platform/ui/checkbox.h"

TCheckBox::TCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            React(this, [this] { OnClick(this); });
    });
}
