#pragma once
#include "platform/db/dataset.h"

#include <QObject>
#include <QPointer>

// Links data-aware controls to a dataset. With AutoEdit on, typing into a
// bound control puts the dataset into edit state by itself; with it off,
// edits start only where the code starts them.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    TDataSet* DataSet() const { return dataset_; }
    void SetDataSet(TDataSet* dataset);
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // Called by a bound control when the user starts changing its value:
    // starts an edit when AutoEdit allows; returns whether the field may change.
    bool Edit();

signals:
    // Forwarded from the dataset (and emitted when the dataset is replaced).
    void stateChanged();
    void scrolled();
    void dataChanged();
    void fieldChanged(TField* field);
    void updateRecord();
    void focusRequested(TField* field);

private:
    QPointer<TDataSet> dataset_;
    bool autoEdit_ = true;
    QList<QMetaObject::Connection> connections_;
};
