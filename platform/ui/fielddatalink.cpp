/*
 * Binds one control to a named field of a data source. SetDataSource connects the source's state,
 * data, scroll and field-change signals to RecordChanged, which clears the modified flag and calls
 * the control's LoadFromField. The source's updateRecord signal runs UpdateRecord, which calls
 * SaveToField only after Modified has marked a user change. Field resolves the name on every call,
 * so it is null while the dataset is missing or closed.
 */
#include "platform/ui/fielddatalink.h"

#include "platform/db/field.h"
#include "platform/ui/form.h"

#include <QWidget>

TFieldDataLink::TFieldDataLink(QWidget* control) : QObject(control), control_(control) {}

void TFieldDataLink::SetDataSource(TDataSource* dataSource)
{
    // Old connections are dropped first, so a control moved to another source stops following the
    // previous one.
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    dataSource_ = dataSource;
    if (dataSource) {
        connections_ = {
            connect(dataSource, &TDataSource::stateChanged, this, [this] {
                // A state change, such as an edit being cancelled, reloads the value and then lets
                // read-only displays update.
                RecordChanged();
                if (EditingChanged && !IsDestroying(control_))
                    EditingChanged();
            }),
            connect(dataSource, &TDataSource::dataChanged, this, &TFieldDataLink::RecordChanged),
            connect(dataSource, &TDataSource::scrolled, this, &TFieldDataLink::RecordChanged),
            connect(dataSource, &TDataSource::fieldChanged, this, [this](TField* field) {
                // Only changes to the bound field reload the control; Field is looked up afresh,
                // so a closed dataset never matches.
                if (field == Field())
                    RecordChanged();
            }),
            connect(dataSource, &TDataSource::updateRecord, this, &TFieldDataLink::UpdateRecord),
            connect(dataSource, &TDataSource::focusRequested, this, [this](TField* field) {
                if (field == Field())
                    control_->setFocus(Qt::OtherFocusReason);
            }),
        };
    }
    // Loads at once from the new source instead of waiting for its next signal.
    RecordChanged();
    if (EditingChanged)
        EditingChanged();
}

void TFieldDataLink::SetFieldName(const QString& name)
{
    fieldName_ = name;
    // Reloads at once, so the control shows the new field's value.
    RecordChanged();
}

TField* TFieldDataLink::Field() const
{
    TDataSet* dataset = dataSource_ ? dataSource_->DataSet() : nullptr;
    // Null when there is no source, no dataset, or the dataset is closed.
    return dataset && dataset->Active() ? dataset->FindField(fieldName_) : nullptr;
}

bool TFieldDataLink::Editing() const
{
    TDataSet* dataset = dataSource_ ? dataSource_->DataSet() : nullptr;
    return dataset && (dataset->State() == TDataSetState::dsEdit || dataset->State() == TDataSetState::dsInsert);
}

bool TFieldDataLink::CanModify() const
{
    // A non-null Field implies that dataSource_ is set, so the dereference depends on the first
    // test.
    return Field() && (Editing() || dataSource_->AutoEdit());
}

bool TFieldDataLink::Edit()
{
    return Field() && dataSource_->Edit();
}

void TFieldDataLink::UpdateRecord()
{
    // Without a user change nothing is written, so values set on the field by code are not
    // overwritten.
    if (!modified_ || !Field())
        return;
    if (SaveToField)
        SaveToField();
    // Cleared after saving, so a second updateRecord does not write again.
    modified_ = false;
}

void TFieldDataLink::RecordChanged()
{
    if (IsDestroying(control_))
        return;
    // An unsaved user change is discarded, because the reloaded value replaces it.
    modified_ = false;
    if (LoadFromField)
        LoadFromField();
}
