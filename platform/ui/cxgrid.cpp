/*
 * Places a data grid view above a sunken footer label that counts the dataset's rows. The footer
 * stays hidden until SetFooterCount names a field and a prefix. UpdateFooter then writes the count
 * with Brazilian Portuguese digit grouping and indents the text to that field's column. Column
 * widths given in pixels are stored and reapplied on every model reset. The footer is refreshed on
 * model resets and whenever a column is resized.
 */
#include "platform/ui/cxgrid.h"

#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

TcxGrid::TcxGrid(QWidget* parent) : QWidget(parent), view_(new TcxGridDBTableView(this)), footer_(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    footer_->setFrameShape(QFrame::Panel);
    footer_->setFrameShadow(QFrame::Sunken);
    footer_->hide();
    // Focus given to the grid passes on to the table view.
    setFocusProxy(view_);
    // After the view's own reaction, which sizes the columns in characters.
    connect(view_->model(), &QAbstractItemModel::modelReset, this, &TcxGrid::ApplyColumnWidths);
    // Rereading the data changes the count, and resizing a column moves the summary's column.
    connect(view_->model(), &QAbstractItemModel::modelReset, this, &TcxGrid::UpdateFooter);
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, &TcxGrid::UpdateFooter);
}

void TcxGrid::SetFooterCount(const QString& fieldName, const QString& prefix)
{
    footerField_ = fieldName;
    footerPrefix_ = prefix;
    footer_->show();
    UpdateFooter();
}

void TcxGrid::UpdateFooter()
{
    if (footerField_.isEmpty())
        return;
    TDataSet* dataset = view_->DataSet();
    // A missing or inactive dataset counts as zero rows.
    const int rows = dataset && dataset->Active() ? dataset->RecordCount() : 0;
    footer_->setText(footerPrefix_ + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows));
    // Under the summary's column.
    int left = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
    const auto& columns = view_->Columns();
    for (int i = 0; i < columns.size(); ++i) {
        // The widths of the columns before the summary's field add up to its left edge; when no
        // column matches, the text starts after all the columns.
        if (columns[i].FieldName.compare(footerField_, Qt::CaseInsensitive) == 0)
            break;
        left += view_->columnWidth(i);
    }
    footer_->setIndent(left + 2);
}

void TcxGrid::SetColumnWidths(const QList<int>& pixels)
{
    columnWidths_ = pixels;
    // The last column stretches only while widths are set.
    view_->horizontalHeader()->setStretchLastSection(!pixels.isEmpty());
    ApplyColumnWidths();
}

void TcxGrid::ApplyColumnWidths()
{
    // Widths beyond the model's column count are kept for later resets but not applied now.
    for (int i = 0; i < columnWidths_.size() && i < view_->model()->columnCount(); ++i)
        view_->setColumnWidth(i, columnWidths_[i]);
}
