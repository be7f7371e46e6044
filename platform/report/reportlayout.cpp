/*
 * Lays a report out top to bottom. LayOut runs the report's reaction, prepares the dataset and
 * drives a Paginator, which keeps the vertical cursor y_, the page list and the PrintContext that
 * the bands read. StartPage opens a page and prints its headers, and PrintDetail prints one
 * detail, starting a new page when it would cross footerTop_. FinishPage places the footer at a
 * fixed position. The calls go StartPage, then PrintDetail per row, then FinishPage(true) and
 * Take.
 */
#include "platform/report/reportlayout.h"

#include "platform/db/dataset.h"
#include "platform/report/report.h"

namespace {

class Paginator {
public:
    explicit Paginator(Report& report) : report_(report)
    {
        context_.reportFont = report.Font;
        context_.dataSet = report.DataSet;
        context_.metrics = &metrics_;
        prepared_.paperSize = report.PaperSize;
        prepared_.documentName = report.DocumentName();
        // The footer sits at a fixed place on every page: paper 297, bottom margin 10 and footer
        // 15 give 272. Without a printable footer, details may run down to the bottom margin.
        if (ReportBand* footer = Printable(BandKind::PageFooter))
            footerTop_ = report.PaperSize.height() - report.Margins.bottom() - footer->Height;
        else
            footerTop_ = report.PaperSize.height() - report.Margins.bottom();
    }

    // The dataset row the bands read from now on.
    void SetRow(int row) { context_.row = row; }

    void StartPage()
    {
        prepared_.pages.append(ReportPage{});
        // The number is raised before the headers print, so page numbers in a header show the new
        // page, counting from 1.
        ++context_.pageNumber;
        y_ = report_.Margins.top();
        detailsOnPage_ = 0;
        if (context_.pageNumber > 1 || report_.FirstPageHeader)
            PrintBand(BandKind::PageHeader);
        PrintBand(BandKind::ColumnHeader);
    }

    void PrintDetail()
    {
        ReportBand* detail = Printable(BandKind::Detail);
        if (!detail || !WantsToPrint(*detail))
            return;
        // Produced before the fit test, so a stretched height is known.
        ReportBand::Output output = detail->Produce(context_, report_.BandWidth());
        // A detail taller than an empty page prints anyway rather than breaking forever.
        if (y_ + output.height > footerTop_ && detailsOnPage_ > 0) {
            FinishPage(false);
            StartPage();
            // Produced again for the new page's context; the band's BeforePrint is not run a
            // second time.
            output = detail->Produce(context_, report_.BandWidth());
        }
        const double top = y_;
        y_ += output.height;
        Place(std::move(output), top);
        ++detailsOnPage_;
    }

    void FinishPage(bool last)
    {
        // A report with LastPageFooter off ends its last page without the footer.
        if (last && !report_.LastPageFooter)
            return;
        ReportBand* footer = Printable(BandKind::PageFooter);
        // The footer goes at footerTop_, not at y_, whatever room the details left.
        if (footer && WantsToPrint(*footer))
            Place(footer->Produce(context_, report_.BandWidth()), footerTop_);
    }

    PreparedReport Take() { return std::move(prepared_); }

private:
    ReportBand* Printable(BandKind kind) const
    {
        ReportBand* band = report_.Band(kind);
        return band && band->Enabled ? band : nullptr;
    }

    static bool WantsToPrint(ReportBand& band)
    {
        bool print = true;
        if (band.BeforePrint)
            band.BeforePrint(print);
        return print;
    }

    void PrintBand(BandKind kind)
    {
        ReportBand* band = Printable(kind);
        if (!band || !WantsToPrint(*band))
            return;
        ReportBand::Output output = band->Produce(context_, report_.BandWidth());
        const double top = y_;
        y_ += output.height;
        Place(std::move(output), top);
    }

    void Place(ReportBand::Output&& output, double top)
    {
        QList<PageItem>& items = prepared_.pages.last().items;
        for (PageItem& item : output.items) {
            // Band coordinates become page coordinates: shifted by the left margin and the band's
            // top.
            item.rect.translate(report_.Margins.left(), top);
            items.append(std::move(item));
        }
    }

    Report& report_;
    TextMetricsCache metrics_;
    PrintContext context_;
    PreparedReport prepared_;
    double footerTop_ = 0;
    double y_ = 0;
    int detailsOnPage_ = 0;
};

}

namespace {

// Whether the dataset has that row, reading more of a query's rows when it
// has not read that far yet.
bool HasRow(const TDataSet& dataSet, int row)
{
    constexpr int kStep = 64;
    // Rows are fetched 64 at a time until the row is fetched or no more can be.
    while (row >= dataSet.FetchedRecordCount() && dataSet.CanFetchMore()) {
        const int before = dataSet.FetchedRecordCount();
        dataSet.FetchMore(kStep);
        // A fetch that adds no rows ends the loop instead of repeating forever.
        if (dataSet.FetchedRecordCount() == before)
            break;
    }
    return row < dataSet.FetchedRecordCount();
}

}

PreparedReport LayOut(Report& report)
{
    bool print = true;
    if (report.BeforePrint)
        report.BeforePrint(print);
    // A report with no pages, which the devices neither write nor send.
    const PreparedReport nothing{report.PaperSize, {}, report.DocumentName()};
    if (!print)
        return nothing;

    TDataSet* dataSet = report.DataSet;
    if (dataSet) {
        if (!dataSet->Active())
            dataSet->Open();
        // A record being edited is saved first, as a move to another row would save it.
        if (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert)
            dataSet->Post();
        // An empty dataset with PrintIfEmpty on still prints one page with headers and footer but
        // no details.
        if (!HasRow(*dataSet, 0) && !report.PrintIfEmpty)
            return nothing;
    }

    // The rows are read where they stand: the dataset's current row never
    // moves, so a grid over it keeps the row its user chose.
    Paginator paginator(report);
    // Set before StartPage so the first page's headers read the first row.
    if (dataSet)
        paginator.SetRow(0);
    paginator.StartPage();
    if (dataSet) {
        for (int row = 0; HasRow(*dataSet, row); ++row) {
            paginator.SetRow(row);
            paginator.PrintDetail();
        }
    } else {
        // Without a dataset the detail prints once, on the first page.
        paginator.PrintDetail();
    }
    // The last page gets its footer only when LastPageFooter allows it.
    paginator.FinishPage(true);
    return paginator.Take();
}
