#include "platform/ui/datasetmodel.h"

#include "platform/db/field.h"
#include "platform/ui/form.h"

#include <QWidget>

namespace {

// A grid in a window being freed no longer follows its data.
bool Frozen(const QObject* model)
{
    auto* view = qobject_cast<const QWidget*>(model->parent());
    return view && IsDestroying(view);
}

}  // namespace

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSet* TDataSetModel::DataSet() const
{
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataSetModel::SetDataSource(TDataSource* dataSource)
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    dataSource_ = dataSource;
    if (dataSource) {
        connections_ = {
            connect(dataSource, &TDataSource::stateChanged, this, &TDataSetModel::Reload),
            connect(dataSource, &TDataSource::dataChanged, this, &TDataSetModel::Reload),
            connect(dataSource, &TDataSource::scrolled, this, &TDataSetModel::CurrentMoved),
            connect(dataSource, &TDataSource::fieldChanged, this, &TDataSetModel::FieldChanged),
            connect(dataSource, &QObject::destroyed, this, &TDataSetModel::Reload),
        };
    }
    Reload();
}

void TDataSetModel::SetColumns(const QList<TColumn>& columns)
{
    columns_ = columns;
    Reload();
}

int TDataSetModel::CurrentRow() const
{
    TDataSet* dataset = DataSet();
    return dataset && dataset->Active() ? dataset->RecNo() - 1 : -1;
}

void TDataSetModel::Reload()
{
    if (Frozen(this))
        return;
    beginResetModel();
    shown_ = columns_;
    TDataSet* dataset = DataSet();
    if (shown_.isEmpty() && dataset) {
        for (int i = 0; i < dataset->FieldCount(); ++i) {
            TField* field = dataset->Fields(i);
            if (field->Visible())
                shown_.append(TColumn{field->FieldName(), field->DisplayWidth(), field->DisplayLabel()});
        }
    }
    rows_ = dataset && dataset->Active() ? dataset->FetchedRecordCount() : 0;
    markedRow_ = CurrentRow();
    endResetModel();
    emit currentRowChanged(markedRow_);
}

void TDataSetModel::CurrentMoved()
{
    if (Frozen(this))
        return;
    TakeFetchedRows();
    const int previous = markedRow_;
    markedRow_ = CurrentRow();
    if (previous >= 0 && previous < rowCount())
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (markedRow_ >= 0)
        emit headerDataChanged(Qt::Vertical, markedRow_, markedRow_);
    emit currentRowChanged(markedRow_);
}

void TDataSetModel::FieldChanged(TField*)
{
    if (Frozen(this))
        return;
    const int row = CurrentRow();
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

TField* TDataSetModel::FieldOf(int column) const
{
    TDataSet* dataset = DataSet();
    if (!dataset || column < 0 || column >= shown_.size())
        return nullptr;
    return dataset->FindField(shown_[column].FieldName);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

// The view asks for more rows once it shows the last one it has.
constexpr int kFetchRows = 32;

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    TDataSet* dataset = DataSet();
    return !parent.isValid() && dataset && (dataset->CanFetchMore() || rows_ < dataset->FetchedRecordCount());
}

void TDataSetModel::fetchMore(const QModelIndex& parent)
{
    TDataSet* dataset = DataSet();
    if (parent.isValid() || !dataset) return;
    try {
        dataset->FetchMore(kFetchRows);
    } catch (const std::exception&) {
        // the rows the server could give stay; scrolling further asks again
    }
    TakeFetchedRows();
}

void TDataSetModel::TakeFetchedRows()
{
    TDataSet* dataset = DataSet();
    const int fetched = dataset && dataset->Active() ? dataset->FetchedRecordCount() : 0;
    if (fetched <= rows_) return;
    beginInsertRows(QModelIndex(), rows_, fetched - 1);
    rows_ = fetched;
    endInsertRows();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    TField* field = FieldOf(index.column());
    if (!field)
        return {};
    if (role == Qt::TextAlignmentRole) {
        const bool number = field->DataType() == TFieldType::ftInteger || field->DataType() == TFieldType::ftFloat;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    try {
        return DataSet()->TextAt(index.row(), field->Index());
    } catch (const std::exception&) {
        return {};   // a row the server could not give is shown empty
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < shown_.size() ? shown_[section].Title : QVariant();
    if (section != markedRow_)
        return QString();
    switch (DataSet()->State()) {
    case TDataSetState::dsInsert: return QStringLiteral("*");
    case TDataSetState::dsEdit: return QStringLiteral("I");
    default: return QStringLiteral("\u25B8");
    }
}
