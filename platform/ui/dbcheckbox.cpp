#include "platform/ui/dbcheckbox.h"

#include "platform/db/field.h"

TDBCheckBox::TDBCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent), link_(new TFieldDataLink(this))
{
    setFocusPolicy(Qt::StrongFocus);
    link_->LoadFromField = [this] { Load(); };
    link_->SaveToField = [this] { link_->Field()->SetAsString(isChecked() ? valueChecked_ : valueUnchecked_); };
}

void TDBCheckBox::Load()
{
    TField* field = link_->Field();
    setChecked(field && !field->IsNull() && field->AsString().compare(valueChecked_, Qt::CaseInsensitive) == 0);
}

void TDBCheckBox::nextCheckState()
{
    // The click changes the box only once the record may change; the value
    // goes into the field at once, as the record's other fields see it.
    React(this, [this] {
        if (!link_->Editing() && !(link_->CanModify() && link_->Edit()))
            return;
        setChecked(!isChecked());
        link_->Modified();
        link_->UpdateRecord();
    });
}
