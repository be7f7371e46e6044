#pragma once
#include "platform/ui/wincontrol.h"

#include <QRadioButton>

// One choice of a group: the radio buttons of one parent exclude each other.
class TRadioButton : public TWinControl<QRadioButton> {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    void SetHint(const QString& hint) { setToolTip(hint); }
};
