/*
 * Builds a radio button that takes the focus both by Tab and by click.
 */
#include "platform/ui/radiobutton.h"

TRadioButton::TRadioButton(QWidget* parent) : TWinControl<QRadioButton>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}
