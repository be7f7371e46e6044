#include "platform/ui/dbgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

// Titles from the grid's columns; rows come from the data source.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TCustomDBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 0; }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(grid_->Columns().size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < grid_->Columns().size())
            return grid_->Columns()[section].Title;
        return {};
    }

private:
    TCustomDBGrid* grid_;
};

TCustomDBGrid::TCustomDBGrid(QWidget* parent) : TWinControl<QTableView>(parent), model_(new GridModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(11);
}

TCustomDBGrid::~TCustomDBGrid() = default;

void TCustomDBGrid::SetColumns(const QList<TColumn>& columns)
{
    columns_ = columns;
    model_->Reset();
    ApplyColumnWidths();
    if (selectedIndex_ >= columns_.size())
        selectedIndex_ = 0;
}

void TCustomDBGrid::AddColumn(const QString& fieldName, int widthChars, const QString& title)
{
    QList<TColumn> columns = columns_;
    columns.append(TColumn{fieldName, widthChars, title});
    SetColumns(columns);
}

void TCustomDBGrid::ApplyColumnWidths()
{
    const QFontMetrics metrics(font());
    for (int i = 0; i < columns_.size(); ++i)
        setColumnWidth(i, columns_[i].Width * metrics.averageCharWidth() + 4);
}

void TCustomDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= columns_.size())
        return;
    selectedIndex_ = index;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != index)
        setCurrentIndex(model()->index(current.row(), index));
}

void TCustomDBGrid::SetIndicator(bool shown)
{
    verticalHeader()->setVisible(shown);
}

void TCustomDBGrid::SetTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
}

void TCustomDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        selectedIndex_ = current.column();
}

void TCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton)
        React(this, [this] { OnDblClick(this); });
}
