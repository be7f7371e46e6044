/*
 * Renders prepared pages on a PDF writer or on a system printer. Both use a zero-margin page
 * layout built from the report's paper size and paint through PaintPages.
 */
#include "platform/report/reportdevices.h"

#include "platform/base/exception.h"
#include "platform/report/pagepainter.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

QPageLayout paperLayout(const PreparedReport& report)
{
    const QPageSize size(report.paperSize, QPageSize::Millimeter);
    // The orientation follows the sizes: 297 by 210 is landscape, 210 by 297 portrait.
    const auto orientation = report.paperSize.width() > report.paperSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    // No device margins, because the laid-out items already include the report's margins.
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

Exception cannotWrite(const QString& path, const QString& reason)
{
    return Exception(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

}

void WritePdf(const PreparedReport& report, const QString& path, int copies)
{
    if (report.pages.isEmpty())
        return;   // a PDF has at least one page: no pages is no file
    // QSaveFile writes elsewhere and replaces the target only on commit, so a throw before commit
    // leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file.errorString());
    {
        // Scoped so that the painter and writer finish the PDF in the file before commit.
        QPdfWriter writer(&file);
        writer.setPageLayout(paperLayout(report));
        writer.setTitle(report.documentName);
        writer.setCreator(QStringLiteral("ZEPRA"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path, QStringLiteral("o gerador de PDF não começou"));
        // The PDF repeats the pages once per copy.
        PaintPages(painter, writer, report, copies);
        painter.end();
    }
    if (!file.commit())
        throw cannotWrite(path, file.errorString());
}

void PrintOnPrinter(const PreparedReport& report, const QString& printerName, int copies)
{
    if (report.pages.isEmpty())
        return;   // a job always feeds at least one sheet
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    // Full page, so item coordinates count from the paper's edge rather than the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(paperLayout(report));
    printer.setCopyCount(copies);
    printer.setDocName(report.documentName);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível imprimir em \"%1\"").arg(printerName));
    // The printer makes the copies from setCopyCount, so the pages are painted only once.
    PaintPages(painter, printer, report, 1);
    painter.end();
}
