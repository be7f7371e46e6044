#include "platform/ui/dbgrid.h"

#include "platform/ui/celltooltip.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

TCustomDBGrid::TCustomDBGrid(QWidget* parent) : TWinControl<QTableView>(parent), model_(new TDataSetModel(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);   // a long value is cut at the cell's edge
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
    connect(model_, &TDataSetModel::windowChanged, this, &TCustomDBGrid::WindowChanged);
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
    if (row >= 0 && row < model_->Rows()) {
        model_->ShowRow(row);
        setCurrentIndex(model_->IndexOfRow(row, qMax(selectedIndex_, 0)));
    } else {
        setCurrentIndex(QModelIndex());
    }
    following_ = false;
}

int TCustomDBGrid::CurrentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : qMax(selectedIndex_, 0);
}

QModelIndex TCustomDBGrid::RowIndex(int row, int column)
{
    model_->ShowRow(row);
    return model_->IndexOfRow(row, column);
}

void TCustomDBGrid::ShowCurrentRow()
{
    FollowDataSet(model_->CurrentRow());
}

void TCustomDBGrid::WindowChanged()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, qMax(0, model_->Rows() - model_->WindowRows()));
    bar->setPageStep(model_->WindowRows());
    bar->setSingleStep(1);
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(model_->FirstRow());
    }
    // The current row stays marked only while the window shows it.
    const int column = CurrentColumn();
    const QModelIndex current = model_->IndexOfRow(model_->CurrentRow(), column);
    if (current == currentIndex())
        return;
    following_ = true;
    if (current.isValid())
        setCurrentIndex(current);
    else
        selectionModel()->clear();
    following_ = false;
}

// The view lays out only the window, as if never scrolled down; the window's
// size is what fits whole.
void TCustomDBGrid::updateGeometries()
{
    QScrollBar* bar = verticalScrollBar();
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(0);
        QTableView::updateGeometries();
    }
    const int rowHeight = qMax(1, verticalHeader()->defaultSectionSize());
    // A current row in sight stays in sight when the grid grows or shrinks.
    const int current = model_->CurrentRow();
    const bool shown = model_->IndexOfRow(current, 0).isValid();
    model_->SetWindowRows(viewport()->height() / rowHeight);
    if (shown)
        model_->ShowRow(current);
    WindowChanged();
}

// The window follows the scrollbar's value, not the step the scroll area
// reckons: the window also moves while the scrollbar is set quietly, and a
// step reckoned from before that would be lost.
void TCustomDBGrid::scrollContentsBy(int dx, int)
{
    QTableView::scrollContentsBy(dx, 0);
    if (verticalScrollBar()->value() != model_->FirstRow())
        model_->ShowFrom(verticalScrollBar()->value());
}

// The window shows its rows whole: only the columns scroll here.
void TCustomDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker quiet(bar);
    const int first = bar->value();
    bar->setValue(0);
    QTableView::scrollTo(index, hint);
    bar->setValue(first);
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

// Moves between rows count from the dataset's current row, so they go on
// past the window's edges. Ctrl+End goes to the dataset's last row, not to
// the last row the grid has fetched so far: a query reads the rest of its
// rows first.
QModelIndex TCustomDBGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    TDataSet* dataset = DataSet();
    const int column = CurrentColumn();
    if (action == MoveEnd && (modifiers & Qt::ControlModifier) && dataset && dataset->CanFetchMore()) {
        React(this, [&] { dataset->Last(); });
        return model_->IndexOfRow(model_->CurrentRow(), column);
    }
    const QModelIndex inWindow = QTableView::moveCursor(action, modifiers);
    const int target = TargetRow(action, modifiers, inWindow);
    if (target < 0)
        return inWindow;
    model_->ShowRow(target);
    return model_->IndexOfRow(target, action == MoveNext || action == MovePrevious ? inWindow.column() : column);
}

int TCustomDBGrid::TargetRow(CursorAction action, Qt::KeyboardModifiers modifiers, const QModelIndex& inWindow) const
{
    const int current = model_->CurrentRow();
    if (current < 0 || model_->Rows() == 0)
        return -1;
    const bool control = modifiers & Qt::ControlModifier;
    const int last = model_->Rows() - 1;
    switch (action) {
    case MoveUp: return qMax(current - 1, 0);
    case MoveDown: return qMin(current + 1, last);
    case MovePageUp: return qMax(current - model_->WindowRows(), 0);
    case MovePageDown: return qMin(current + model_->WindowRows(), last);
    case MoveHome: return control ? 0 : -1;
    case MoveEnd: return control ? last : -1;
    // Tab at a row's end goes on to the next row (and Shift+Tab back), not
    // round to the window's other end.
    case MoveNext:
        if (!currentIndex().isValid() || inWindow.row() == currentIndex().row())
            return -1;
        return current < last ? current + 1 : current;
    case MovePrevious:
        if (!currentIndex().isValid() || inWindow.row() == currentIndex().row())
            return -1;
        return current > 0 ? current - 1 : current;
    default: return -1;
    }
}

void TCustomDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    selectedIndex_ = current.column();
    TDataSet* dataset = DataSet();
    const int row = model_->RowOf(current);
    if (following_ || model_->Rewindowing() || !dataset || !dataset->Active() || row == model_->CurrentRow())
        return;
    // The user moved to another row: the dataset follows (posting a record
    // being edited); when it cannot, the grid goes back to the dataset's row.
    React(this, [&] { dataset->SetRecNo(row + 1); });
    if (model_->CurrentRow() != row)
        FollowDataSet(model_->CurrentRow());
}

bool TCustomDBGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return TWinControl<QTableView>::viewportEvent(event);
    ShowCutCellText(*this, *static_cast<QHelpEvent*>(event));
    return true;
}

// Beside the columns or below the rows there is no row to act on; and a
// row the dataset could not move to is not the one the reaction would see.
void TCustomDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex under = indexAt(event->position().toPoint());
    if (!OnDblClick || event->button() != Qt::LeftButton || !under.isValid() || model_->RowOf(under) != model_->CurrentRow())
        return;
    React(this, [this] { OnDblClick(this); });
}
