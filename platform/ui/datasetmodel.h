#pragma once
#include "platform/db/datasource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

// A column of a data grid: the field it shows, its width in characters and its title.
struct TColumn {
    QString FieldName;
    int Width = 10;   // characters
    QString Title;
};

// The rows of a data source's dataset as a table, for the data grids. The
// model holds a window of the dataset's rows: as many as the grid shows,
// from FirstRow() on. A grid over ten million rows so lays out and reads
// only a screenful, and the grid's scrollbar stands for all the rows. Rows
// are read only when shown (TextAt), and a query's rows are fetched as the
// window reaches the last one read. With no columns given, the dataset's
// visible fields make the columns. The current row is marked in the row
// header; when the window does not show it, an arrow at the window's top or
// bottom edge points the way to it.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent);

    TDataSource* DataSource() const { return dataSource_.data(); }
    void SetDataSource(TDataSource* dataSource);
    TDataSet* DataSet() const;
    void SetColumns(const QList<TColumn>& columns);
    // The columns shown: the given ones, or those of the visible fields.
    const QList<TColumn>& Columns() const { return shown_; }
    // The dataset's current row, 0-based; -1 when none.
    int CurrentRow() const;

    // Every row the model knows of (a query's rows read so far).
    int Rows() const { return rows_; }
    // The window: its first row, and how many rows it holds at most.
    int FirstRow() const { return first_; }
    int WindowRows() const { return windowRows_; }
    void SetWindowRows(int rows);
    // Moves the window to start at a row (kept within the rows).
    void ShowFrom(int first);
    // Moves the window the least that shows a row.
    void ShowRow(int row);
    // A dataset row's index in the window (invalid outside it), and back.
    QModelIndex IndexOfRow(int row, int column) const;
    int RowOf(const QModelIndex& index) const { return first_ + index.row(); }
    // A dataset row's text in a column, wherever the window is.
    QString Text(int row, int column) const;
    // Rows are coming into or leaving the window: the view's current index
    // moving meanwhile is no move of the user's.
    bool Rewindowing() const { return rewindowing_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void currentRowChanged(int row);
    // The window moved, or the rows it stands in grew or shrank.
    void windowChanged();

private:
    void Reload();
    // Takes in the rows the dataset has read since the model last counted.
    void TakeFetchedRows();
    // The rows in the window: from the first, at most its size.
    int RowsShown() const;
    // Sets the rows known, the window's first row and its size, and tells the view.
    void Rewindow(int rows, int first, int size);
    static int FirstWithin(int first, int rows, int size);
    void CurrentMoved();
    void FieldChanged(TField* field);
    TField* FieldOf(int column) const;

    QPointer<TDataSource> dataSource_;
    QList<TColumn> columns_;
    QList<TColumn> shown_;
    int markedRow_ = -1;
    int rows_ = 0;   // the rows the view knows of
    int first_ = 0;
    int windowRows_ = 32;
    bool rewindowing_ = false;
    QList<QMetaObject::Connection> connections_;
};
