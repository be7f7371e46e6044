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

// The rows of a data source's dataset as a table, for the data grids. Rows
// are read only when shown (TextAt), and a query's rows are fetched as the
// grid scrolls to them, so a table or a query of a million rows shows at once. With no columns given, the dataset's visible fields
// make the columns. The current row is marked in the row header.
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

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void currentRowChanged(int row);

private:
    void Reload();
    // Takes in the rows the dataset has read since the model last counted.
    void TakeFetchedRows();
    void CurrentMoved();
    void FieldChanged(TField* field);
    TField* FieldOf(int column) const;

    QPointer<TDataSource> dataSource_;
    QList<TColumn> columns_;
    QList<TColumn> shown_;
    int markedRow_ = -1;
    int rows_ = 0;   // the rows the view knows of
    QList<QMetaObject::Connection> connections_;
};
