#pragma once
#include "platform/ui/wincontrol.h"

#include <QCheckBox>

class TCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    // Setting the state by code runs no click reaction.
    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick;   // the user toggled the box
};
