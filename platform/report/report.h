#pragma once
#include "platform/report/pagemodel.h"
#include "platform/report/reportband.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <functional>


// A banded report over a dataset. Printing walks the dataset from its first
// row to its end (First, detail, Next until Eof), leaving it on its last row,
// and lays the bands out on pages; devices then render those pages.
class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* owner = nullptr);

    QSizeF PaperSize{210.0, 297.0};                // millimetres, A4 portrait
    QMarginsF Margins{10.0, 10.0, 10.0, 10.0};     // left, top, right, bottom
    QFont Font;                                    // Arial 10 unless changed
    bool FirstPageHeader = true;   // the page header prints on the first page too
    bool LastPageFooter = true;    // the page footer prints on the last page too
    bool PrintIfEmpty = true;      // off: an empty dataset prints nothing at all
    int Copies = 1;
    QPointer<TDataSet> DataSet;    // none: the detail band prints once
    // Runs before anything is laid out; clearing printReport prints nothing.
    // Exceptions from it, and from the bands' reactions, reach the caller.
    std::function<void(bool& printReport)> BeforePrint;

    ReportBand* Band(BandKind kind) const;
    double BandWidth() const { return PaperSize.width() - Margins.left() - Margins.right(); }
    QString DocumentName() const;

    // Runs the reactions, walks the dataset and returns the pages.
    PreparedReport Prepare();
    // Prints on the default printer (see Printers): nothing when no printer is
    // installed or there is nothing to print.
    void Print();
    // Shows the pages in a modal preview window.
    void Preview();

private:
    friend class ReportBand;
    void SetBand(ReportBand* band);
    QPointer<ReportBand> bands_[4];
};
