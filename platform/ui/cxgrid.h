#pragma once
#include "platform/ui/dbgrid.h"

#include <QLabel>

// The table view of a TcxGrid: a data grid with a footer under it.
class TcxGridDBTableView : public TCustomDBGrid {
    Q_OBJECT
public:
    using TCustomDBGrid::TCustomDBGrid;
};

// A grid holding one table view and a footer that counts its rows: the
// count of all the dataset's rows is shown under the column of the summary's
// field, after its prefix ("Total:"), with digit grouping ("1.234").
class TcxGrid : public QWidget {
    Q_OBJECT
public:
    explicit TcxGrid(QWidget* parent);

    TcxGridDBTableView* View() const { return view_; }
    void SetFooterCount(const QString& fieldName, const QString& prefix);
    QString FooterText() const { return footer_->text(); }
    void UpdateFooter();
    // Column widths in pixels, kept when the data is reread; the last column
    // takes the rest of the width.
    void SetColumnWidths(const QList<int>& pixels);

private:
    void ApplyColumnWidths();

    TcxGridDBTableView* view_;
    QLabel* footer_;
    QString footerField_;
    QString footerPrefix_;
    QList<int> columnWidths_;
};
