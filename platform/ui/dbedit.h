#pragma once
#include "platform/ui/fielddatalink.h"
#include "platform/ui/wincontrol.h"

#include <QLineEdit>

// An edit box bound to a field: it shows the field's text, and writes what
// the user typed into the field before the record is posted and when the
// box is left. It is read-only unless the dataset is editing; with the data
// source's AutoEdit on, typing starts the edit first. The field limits the
// text: a text field to its size, a numeric one to the numbers it can hold;
// a failed post that names the field focuses the box.
class TDBEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent);

    TDataSource* DataSource() const { return link_->DataSource(); }
    void SetDataSource(TDataSource* dataSource) { link_->SetDataSource(dataSource); }
    QString DataField() const { return link_->FieldName(); }
    void SetDataField(const QString& name) { link_->SetFieldName(name); }
    TField* Field() const { return link_->Field(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Load();
    void Save();
    void UpdateReadOnly();

    TFieldDataLink* link_;
    QValidator* wholeNumbers_;
    QValidator* numbers_;
    bool loading_ = false;
};
