#pragma once
#include "platform/report/pagemodel.h"
#include "platform/report/reportband.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <functional>


// A banded report over a dataset. Printing reads the dataset's rows from the
// first to the last, one detail each, without moving its current row (a
// record being edited is saved first), and lays the bands out on pages;
// devices then render those pages.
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
    QString Title;                 // names print jobs and PDF documents
    QPointer<TDataSet> DataSet;    // none: the detail band prints once
    // Runs before anything is laid out; clearing printReport prints nothing.
    // Exceptions from it, and from the bands' reactions, reach the caller.
    std::function<void(bool& printReport)> BeforePrint;

    ReportBand* Band(BandKind kind) const;
    double BandWidth() const { return PaperSize.width() - Margins.left() - Margins.right(); }
    // The title; without one, the object's name.
    QString DocumentName() const;

    // Runs the reactions, walks the dataset and returns the pages.
    PreparedReport Prepare();
    // Prints on the default printer (see Printers); nothing when there is
    // nothing to print. Without a printer to print on it fails, saying so.
    void Print();
    // Shows the pages in a modal preview window.
    void Preview();

private:
    friend class ReportBand;
    void SetBand(ReportBand* band);
    QPointer<ReportBand> bands_[4];
};
