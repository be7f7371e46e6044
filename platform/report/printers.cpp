#include "platform/report/printers.h"

#include "platform/report/reportdevices.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

namespace {

std::function<SystemPrinterList()> g_systemSource;

SystemPrinterList qtSystemPrinters()
{
    return SystemPrinterList{QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

SystemPrinterList systemPrinters() { return g_systemSource ? g_systemSource() : qtSystemPrinters(); }

QString configuredPdfPath() { return qEnvironmentVariable("ZEPRA_PDF_PRINTER"); }

bool isFolder(const QString& path) { return path.endsWith(QLatin1Char('/')) || QFileInfo(path).isDir(); }

// In a folder every print gets a file of its own, named after the document,
// so that no earlier print is overwritten.
QString pdfFileIn(const QString& folder, const QString& documentName)
{
    QString base = documentName;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    return path;
}

}

QString ReportPrinter::PdfPrinterName() { return QStringLiteral("ZEPRA PDF"); }

void ReportPrinter::Print(const PreparedReport& report, int copies) const
{
    if (IsPdf())
        WritePdf(report, isFolder(pdfPath_) ? pdfFileIn(pdfPath_, report.documentName) : pdfPath_, copies);
    else
        PrintOnPrinter(report, name_, copies);
}

namespace Printers {

QList<ReportPrinter> Installed()
{
    QList<ReportPrinter> printers;
    for (const QString& name : systemPrinters().names)
        printers << ReportPrinter::System(name);
    const QString pdfPath = configuredPdfPath();
    if (!pdfPath.isEmpty())
        printers << ReportPrinter::Pdf(pdfPath);
    return printers;
}

// The PDF printer is configured on purpose, for this user or this run: it
// goes before whatever the system would choose.
std::optional<ReportPrinter> Default()
{
    const QString pdfPath = configuredPdfPath();
    if (!pdfPath.isEmpty())
        return ReportPrinter::Pdf(pdfPath);
    const SystemPrinterList system = systemPrinters();
    if (!system.defaultName.isEmpty())
        return ReportPrinter::System(system.defaultName);
    return std::nullopt;
}

void SetSystemSource(std::function<SystemPrinterList()> source) { g_systemSource = std::move(source); }

}
