#pragma once
#include "platform/ui/datasetmodel.h"
#include "platform/ui/events.h"
#include "platform/ui/wincontrol.h"

#include <QTableView>
#include <functional>

// A click on a grid column's title, with that column.
using TDBGridClickEvent = std::function<void(const TColumn& Column)>;

// What the data grids share: columns over a data source, a current row that
// follows the dataset's current row and moves it, the selected column, and
// the double-click reaction. Display only: the grids never edit.
// The grid shows a window of the rows (see TDataSetModel), as many as fit
// whole; its vertical scrollbar stands for every row and moves the window.
// TDBGrid, TwwDBGrid and the table view of TcxGrid are distinct classes on
// top of it; only the first is a TDBGrid.
class TCustomDBGrid : public TWinControl<QTableView> {
    Q_OBJECT
public:
    explicit TCustomDBGrid(QWidget* parent);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(TDataSource* dataSource) { model_->SetDataSource(dataSource); }
    TDataSet* DataSet() const { return model_->DataSet(); }

    // The columns shown (given ones, or one per visible field).
    const QList<TColumn>& Columns() const { return model_->Columns(); }
    void SetColumns(const QList<TColumn>& columns) { model_->SetColumns(columns); }

    // A column kept in the grid but not shown.
    bool ColumnVisible(int index) const { return !isColumnHidden(index); }
    void SetColumnVisible(int index, bool visible) { setColumnHidden(index, !visible); }

    // Every row the grid stands for; the row its current cell is on (-1 when
    // the window does not show it).
    int Rows() const { return model_->Rows(); }
    int CurrentRow() const { return currentIndex().isValid() ? model_->RowOf(currentIndex()) : -1; }
    // A dataset row's index, the window moved to show it.
    QModelIndex RowIndex(int row, int column = 0);
    // Moves the window to show the dataset's current row, marked and highlighted.
    void ShowCurrentRow();
    // A dataset row's text in a column, as the grid shows it.
    QString CellText(int row, int column) const { return model_->Text(row, column); }

    // The selected column, counted among the data columns from 0.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);

    // The row indicator column on the left (not a data column).
    void SetIndicator(bool shown);
    // Tab and Shift+Tab move between the columns, on to the next or back to
    // the previous row, instead of leaving the grid (off by default).
    bool Tabs() const { return tabKeyNavigation(); }
    void SetTabs(bool on) { setTabKeyNavigation(on); }
    void SetTitleFont(const QFont& font);

    // A double-click on a row, once the dataset is on it; none elsewhere.
    TNotifyEvent OnDblClick;
    TDBGridClickEvent OnTitleClick;

protected:
    TDataSetModel* Model() const { return model_; }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;   // cut cells show their text as a tooltip
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void ColumnsReset();
    void FollowDataSet(int row);
    // The scrollbar and the current index after the window moved.
    void WindowChanged();
    // The current cell's column; the selected one when no cell is current.
    int CurrentColumn() const;
    // The row a key takes the dataset's current row to (-1: not a move between rows).
    int TargetRow(CursorAction action, Qt::KeyboardModifiers modifiers, const QModelIndex& inWindow) const;
    void TitleClicked(int section);

    TDataSetModel* model_;
    int selectedIndex_ = 0;
    bool following_ = false;
};

// The standard data grid.
class TDBGrid : public TCustomDBGrid {
    Q_OBJECT
public:
    using TCustomDBGrid::TCustomDBGrid;
};

// The register grid of the list windows.
class TwwDBGrid : public TCustomDBGrid {
    Q_OBJECT
public:
    using TCustomDBGrid::TCustomDBGrid;
};
