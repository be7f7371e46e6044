#include "platform/ui/dbgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

TCustomDBGrid::TCustomDBGrid(QWidget* parent) : TWinControl<QTableView>(parent), model_(new TDataSetModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TCustomDBGrid::TitleClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(model_, &QAbstractItemModel::modelReset, this, &TCustomDBGrid::ColumnsReset);
    connect(model_, &TDataSetModel::currentRowChanged, this, &TCustomDBGrid::FollowDataSet);
}

TCustomDBGrid::~TCustomDBGrid() = default;

void TCustomDBGrid::ColumnsReset()
{
    const int zeroWidth = QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics title(horizontalHeader()->font());
    const auto& columns = model_->Columns();
    // A column is never narrower than its title.
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, qMax(columns[i].Width * zeroWidth, title.horizontalAdvance(columns[i].Title)) + 4);
    if (selectedIndex_ >= columns.size())
        selectedIndex_ = 0;
}

void TCustomDBGrid::FollowDataSet(int row)
{
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex target = model_->index(row, qMax(selectedIndex_, 0));
        setCurrentIndex(target);
        scrollTo(target);
    } else {
        setCurrentIndex(QModelIndex());
    }
    following_ = false;
}

void TCustomDBGrid::TitleClicked(int section)
{
    if (!OnTitleClick || section < 0 || section >= Columns().size())
        return;
    const TColumn column = Columns()[section];   // the reaction may reload the columns
    React(this, [&] { OnTitleClick(column); });
}

void TCustomDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= Columns().size())
        return;
    selectedIndex_ = index;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != index) {
        following_ = true;
        setCurrentIndex(model_->index(current.row(), index));
        following_ = false;
    }
}

void TCustomDBGrid::SetIndicator(bool shown)
{
    verticalHeader()->setVisible(shown);
}

void TCustomDBGrid::SetTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
}

// Ctrl+End goes to the dataset's last row, not to the last row the grid has
// fetched so far: a query reads the rest of its rows first.
QModelIndex TCustomDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    TDataSet* dataset = DataSet();
    if (action == MoveEnd && (modifiers & Qt::ControlModifier) && dataset && dataset->CanFetchMore()) {
        React(this, [&] { dataset->Last(); });
        return model_->index(model_->CurrentRow(), currentIndex().isValid() ? currentIndex().column() : 0);
    }
    return QTableView::moveCursor(action, modifiers);
}

void TCustomDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    selectedIndex_ = current.column();
    TDataSet* dataset = DataSet();
    if (following_ || !dataset || !dataset->Active() || current.row() == model_->CurrentRow())
        return;
    // The user moved to another row: the dataset follows (posting a record
    // being edited); when it cannot, the grid goes back to the dataset's row.
    React(this, [&] { dataset->SetRecNo(current.row() + 1); });
    if (model_->CurrentRow() != current.row())
        FollowDataSet(model_->CurrentRow());
}

void TCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (OnDblClick && event->button() == Qt::LeftButton)
        React(this, [this] { OnDblClick(this); });
}
