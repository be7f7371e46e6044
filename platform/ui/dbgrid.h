#pragma once
#include "platform/ui/events.h"
#include "platform/ui/wincontrol.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>

// A column of a data grid: the field it shows, its width in characters and its title.
struct TColumn {
    QString FieldName;
    int Width = 10;   // characters
    QString Title;
};

class GridModel;

// What the data grids share: columns, a current row and column, read-only
// display and the double-click reaction. TDBGrid, TwwDBGrid and the table
// view of TcxGrid are distinct classes on top of it: only the first is a TDBGrid.
class TCustomDBGrid : public TWinControl<QTableView> {
    Q_OBJECT
public:
    explicit TCustomDBGrid(QWidget* parent);
    ~TCustomDBGrid() override;

    const QList<TColumn>& Columns() const { return columns_; }
    void SetColumns(const QList<TColumn>& columns);
    void AddColumn(const QString& fieldName, int widthChars, const QString& title);

    // The selected column, counted among the data columns from 0.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The row indicator column on the left (not a data column).
    void SetIndicator(bool shown);
    void SetTitleFont(const QFont& font);

    TNotifyEvent OnDblClick;

protected:
    GridModel* Model() const { return model_; }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyColumnWidths();

    GridModel* model_;
    QList<TColumn> columns_;
    int selectedIndex_ = 0;
    bool readOnly_ = false;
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
