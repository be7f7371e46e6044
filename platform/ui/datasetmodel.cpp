/*
 * Presents a dataset to a table view as a sliding window of rows. The model shows at most
 * windowRows_ rows starting at dataset row first_, out of the rows_ rows read so far. The data
 * source's signals drive it: state and data changes reset the whole model, scrolling moves the
 * current-row mark, and a field change repaints the current row. After a reset, Rewindow is where
 * rows_, first_ and windowRows_ change: it reports inserted or removed rows and repaints rows that
 * moved. More rows are read in batches once the window reaches the last row read, and the vertical
 * header marks the current row or points toward it.
 */
#include "platform/ui/datasetmodel.h"

#include "platform/db/field.h"
#include "platform/ui/form.h"

#include <QWidget>

namespace {

// A grid in a window being freed no longer follows its data.
bool Frozen(const QObject* model)
{
    auto* view = qobject_cast<const QWidget*>(model->parent());
    // A model whose parent widget is being destroyed ignores the source's signals, so nothing is
    // rebuilt or repainted during teardown.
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
    // The old connections go first, so a replaced source no longer drives this model.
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
    // The reload shows the new source's rows and columns at once.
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
    // RecNo counts from 1 and the model's rows from 0; -1 means there is no current row.
    return dataset && dataset->Active() ? dataset->RecNo() - 1 : -1;
}

void TDataSetModel::Reload()
{
    if (Frozen(this))
        return;
    beginResetModel();
    shown_ = columns_;
    TDataSet* dataset = DataSet();
    // Without explicit columns, each visible field becomes a column with its display width and
    // label.
    if (shown_.isEmpty() && dataset) {
        for (int i = 0; i < dataset->FieldCount(); ++i) {
            TField* field = dataset->Fields(i);
            if (field->Visible())
                shown_.append(TColumn{field->FieldName(), field->DisplayWidth(), field->DisplayLabel()});
        }
    }
    // Only the rows already fetched count, not the dataset's full size.
    rows_ = dataset && dataset->Active() ? dataset->FetchedRecordCount() : 0;
    // The window keeps its start where it can: with 100 rows and a 20-row window, a start of 95
    // becomes 80.
    first_ = FirstWithin(first_, rows_, windowRows_);
    markedRow_ = CurrentRow();
    endResetModel();
    emit windowChanged();
    emit currentRowChanged(markedRow_);
}

// A window's first row kept within the rows: never past the last full window.
int TDataSetModel::FirstWithin(int first, int rows, int size)
{
    // qMax covers a window larger than the rows: 10 rows in a 20-row window give a start of 0.
    return qBound(0, first, qMax(0, rows - size));
}

int TDataSetModel::RowsShown() const
{
    // Near the end the window is only partly filled: 100 rows from a start of 90 in a 20-row
    // window shows 10.
    return qBound(0, rows_ - first_, windowRows_);
}

// The view learns of rows coming into or leaving the window, and of rows
// that now stand where others stood.
void TDataSetModel::Rewindow(int rows, int first, int size)
{
    first = FirstWithin(first, rows, size);
    if (rows == rows_ && first == first_ && size == windowRows_)
        return;
    const int before = RowsShown();
    const int after = qBound(0, rows - first, size);
    const bool moved = first != first_;
    rewindowing_ = true;
    // Only the change in the number of shown rows is reported, at the end of the window: going
    // from 10 shown rows to 20 inserts rows 10 to 19.
    if (after > before)
        beginInsertRows(QModelIndex(), before, after - 1);
    else if (after < before)
        beginRemoveRows(QModelIndex(), after, before - 1);
    // The new values are set between begin and end, so rowCount gives the old count before the
    // change and the new count after it.
    rows_ = rows;
    first_ = first;
    windowRows_ = size;
    if (after > before)
        endInsertRows();
    else if (after < before)
        endRemoveRows();
    rewindowing_ = false;
    // A moved window shows other dataset rows under the same model rows, so every shown cell is
    // repainted.
    if (moved && after > 0)
        emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
    // the marks: the current row, or the arrow at an edge pointing to it
    if (after > 0)
        emit headerDataChanged(Qt::Vertical, 0, after - 1);
    emit windowChanged();
}

void TDataSetModel::SetWindowRows(int rows)
{
    // The window always holds at least one row.
    Rewindow(rows_, first_, qMax(1, rows));
}

void TDataSetModel::ShowFrom(int first)
{
    Rewindow(rows_, first, windowRows_);
    // a query's next rows are read once the window reaches the last one read
    if (canFetchMore(QModelIndex()))
        fetchMore(QModelIndex());
}

void TDataSetModel::ShowRow(int row)
{
    // Scrolls as little as possible: a row above the window becomes its first row and a row below
    // becomes its last. With a 20-row window at 0, row 25 gives a start of 6.
    if (row < first_)
        ShowFrom(row);
    else if (row >= first_ + windowRows_)
        ShowFrom(row - windowRows_ + 1);
}

QModelIndex TDataSetModel::IndexOfRow(int row, int column) const
{
    // Rows outside the window have no model index.
    return row >= first_ && row < first_ + RowsShown() ? index(row - first_, column) : QModelIndex();
}

void TDataSetModel::CurrentMoved()
{
    if (Frozen(this))
        return;
    // Rows read since the last signal join the window before the mark moves.
    TakeFetchedRows();
    markedRow_ = CurrentRow();
    // the mark moves, or an edge's arrow comes or goes
    if (RowsShown() > 0)
        emit headerDataChanged(Qt::Vertical, 0, RowsShown() - 1);
    emit currentRowChanged(markedRow_);
}

void TDataSetModel::FieldChanged(TField*)
{
    if (Frozen(this))
        return;
    // Only the current row is repainted, and only when it lies within the window.
    const QModelIndex shown = IndexOfRow(CurrentRow(), 0);
    if (shown.isValid())
        emit dataChanged(shown, index(shown.row(), columnCount() - 1));
}

TField* TDataSetModel::FieldOf(int column) const
{
    TDataSet* dataset = DataSet();
    if (!dataset || column < 0 || column >= shown_.size())
        return nullptr;
    // Columns are found by field name, so a column whose field is missing shows nothing.
    return dataset->FindField(shown_[column].FieldName);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowsShown();
}

// The view asks for more rows once the window shows the last one read.
constexpr int kFetchRows = 32;

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    TDataSet* dataset = DataSet();
    // More rows are wanted only when the window reaches the last counted row and the dataset
    // either can read more or has read rows not yet counted.
    return !parent.isValid() && dataset && first_ + windowRows_ >= rows_ &&
           (dataset->CanFetchMore() || rows_ < dataset->FetchedRecordCount());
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
    // Whatever the fetch brought in, even after a failure, joins the window here.
    TakeFetchedRows();
}

void TDataSetModel::TakeFetchedRows()
{
    TDataSet* dataset = DataSet();
    const int fetched = dataset && dataset->Active() ? dataset->FetchedRecordCount() : 0;
    // rows_ only grows here; a smaller count waits for the next full reload.
    if (fetched > rows_)
        Rewindow(fetched, first_, windowRows_);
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
        // Integer and float fields are right-aligned and all others left-aligned; every cell is
        // centred vertically.
        const bool number = field->DataType() == TFieldType::ftInteger || field->DataType() == TFieldType::ftFloat;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return Text(RowOf(index), index.column());
}

QString TDataSetModel::Text(int row, int column) const
{
    TField* field = FieldOf(column);
    if (!field)
        return {};
    try {
        return DataSet()->TextAt(row, field->Index());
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
    const int shown = RowsShown();
    // A current row above the window puts an up arrow on the first shown row, and one below it
    // puts a down arrow on the last; inside the window, the row itself carries the mark.
    if (markedRow_ >= 0 && markedRow_ < first_ && section == 0)
        return QStringLiteral("\u25B2");
    if (markedRow_ >= first_ + shown && section == shown - 1)
        return QStringLiteral("\u25BC");
    if (first_ + section != markedRow_)
        return QString();
    switch (DataSet()->State()) {
    case TDataSetState::dsInsert: return QStringLiteral("*");
    case TDataSetState::dsEdit: return QStringLiteral("I");
    default: return QStringLiteral("\u25B8");
    }
}
