/*
 * Relays a dataset's signals to data-aware controls and decides whether a control may start
 * changing a value. SetDataSet drops the previous dataset's connections before connecting the new
 * one's six signals. It then emits stateChanged and dataChanged, so bound controls repaint even
 * when the new dataset is null.
 */
#include "platform/db/datasource.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

void TDataSource::SetDataSet(TDataSet* dataset)
{
    if (dataset_ == dataset) return;
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    dataset_ = dataset;
    if (dataset) {
        connections_ = {
            connect(dataset, &TDataSet::stateChanged, this, &TDataSource::stateChanged),
            connect(dataset, &TDataSet::scrolled, this, &TDataSource::scrolled),
            connect(dataset, &TDataSet::dataChanged, this, &TDataSource::dataChanged),
            connect(dataset, &TDataSet::fieldChanged, this, &TDataSource::fieldChanged),
            connect(dataset, &TDataSet::updateRecord, this, &TDataSource::updateRecord),
            connect(dataset, &TDataSet::focusRequested, this, &TDataSource::focusRequested),
        };
    }
    emit stateChanged();
    emit dataChanged();
}

bool TDataSource::Edit()
{
    if (!dataset_ || !dataset_->Active()) return false;
    const TDataSetState state = dataset_->State();
    if (state == TDataSetState::dsEdit || state == TDataSetState::dsInsert) return true;
    // A dataset already editing or inserting accepts the change whatever AutoEdit says; a browsing
    // one accepts it only with AutoEdit on.
    if (!autoEdit_) return false;
    dataset_->Edit();
    return true;
}
