#pragma once
#include "platform/db/datasource.h"

#include <QObject>
#include <QPointer>
#include <functional>

// What a control bound to one field of a data source shares with the others:
// finding the field, knowing whether it may change, starting an edit, and
// the two directions of data flow. The control supplies the flows:
//  - LoadFromField when the record or the field's value changed;
//  - SaveToField when the record is about to be posted (and when the
//    control is left), but only after the user changed the control.
class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit TFieldDataLink(QWidget* control);

    TDataSource* DataSource() const { return dataSource_.data(); }
    void SetDataSource(TDataSource* dataSource);
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The field, while the dataset is open and has one of that name.
    TField* Field() const;

    // The dataset is editing or inserting.
    bool Editing() const;
    // The user may change the control: it is editing, or AutoEdit will start an edit.
    bool CanModify() const;
    // Before the user's change: starts an edit when the data source allows.
    bool Edit();
    // The user changed the control.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Writes the user's change into the field, if there is one.
    void UpdateRecord();

    std::function<void()> LoadFromField;
    std::function<void()> SaveToField;
    // The editing state changed (for read-only displays).
    std::function<void()> EditingChanged;

private:
    void RecordChanged();

    QWidget* control_;
    QPointer<TDataSource> dataSource_;
    QString fieldName_;
    bool modified_ = false;
    QList<QMetaObject::Connection> connections_;
};
