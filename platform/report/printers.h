#pragma once
#include "platform/report/pagemodel.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// An installed printer: one of the system's (CUPS, through Qt) or the PDF
// printer that ZEPRA_PDF_PRINTER configures.
class ReportPrinter {
public:
    static ReportPrinter System(const QString& name) { return ReportPrinter(name, {}); }
    static ReportPrinter Pdf(const QString& path) { return ReportPrinter(PdfPrinterName(), path); }
    static QString PdfPrinterName();

    QString Name() const { return name_; }
    bool IsPdf() const { return !pdfPath_.isEmpty(); }
    QString PdfPath() const { return pdfPath_; }

    // The PDF printer writes every copy into its file (the pages repeated);
    // a system printer is asked for the copies.
    void Print(const PreparedReport& report, int copies) const;

private:
    ReportPrinter(QString name, QString pdfPath) : name_(std::move(name)), pdfPath_(std::move(pdfPath)) {}
    QString name_;
    QString pdfPath_;
};

struct SystemPrinterList {
    QStringList names;
    QString defaultName;   // empty: the system has no default printer
};

// The printers a report can go to: the system's, plus the PDF printer when
// ZEPRA_PDF_PRINTER names a PDF file or a folder. The PDF printer counts as
// installed and, when configured, is the default.
namespace Printers {

QList<ReportPrinter> Installed();
// The PDF printer when configured, else the system's default printer, else none.
std::optional<ReportPrinter> Default();

// Where the system's printers are read from (Qt's printer list unless
// replaced; an empty function restores it).
void SetSystemSource(std::function<SystemPrinterList()> source);

}
