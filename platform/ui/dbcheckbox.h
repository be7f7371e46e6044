#pragma once
#include "platform/ui/fielddatalink.h"
#include "platform/ui/wincontrol.h"

#include <QCheckBox>

// A check box bound to a field: checked when the field holds ValueChecked,
// unchecked for ValueUnchecked (any other value, null included, shows
// unchecked). Clicking it writes the matching value into the field; it
// can be clicked only while the dataset is editing, or when AutoEdit lets
// the click start an edit.
class TDBCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent);

    TDataSource* DataSource() const { return link_->DataSource(); }
    void SetDataSource(TDataSource* dataSource) { link_->SetDataSource(dataSource); }
    QString DataField() const { return link_->FieldName(); }
    void SetDataField(const QString& name) { link_->SetFieldName(name); }
    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value) { valueChecked_ = value; }
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value) { valueUnchecked_ = value; }

protected:
    void nextCheckState() override;

private:
    void Load();

    TFieldDataLink* link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};
