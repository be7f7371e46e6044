/*
 * Holds a banded report's paper, font, flags and bands. It hands them to LayOut, then sends the
 * pages to the default printer or shows them in a preview window.
 */
#include "platform/report/report.h"

#include "platform/base/exception.h"
#include "platform/report/printers.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpreview.h"

#include <mutex>

Report::Report(QObject* owner) : QObject(owner)
{
    // The font substitutes are installed once per process, however many reports are created.
    static std::once_flag fontsInstalled;
    std::call_once(fontsInstalled, InstallReportFontSubstitutes);
    Font = QFont(QStringLiteral("Arial"));
    Font.setPointSizeF(10);
}

ReportBand* Report::Band(BandKind kind) const { return bands_[static_cast<int>(kind)]; }

// Each band kind has one slot, so a second band of the same kind replaces the first.
void Report::SetBand(ReportBand* band) { bands_[static_cast<int>(band->Kind())] = band; }

QString Report::DocumentName() const
{
    if (!Title.isEmpty())
        return Title;
    return objectName().isEmpty() ? QStringLiteral("Report") : objectName();
}

PreparedReport Report::Prepare() { return LayOut(*this); }

void Report::Print()
{
    if (Copies < 1)
        throw Exception(QStringLiteral("Número de cópias inválido: %1").arg(Copies));
    // Checked before the default so that a machine with no printer gets its own message.
    if (Printers::Installed().isEmpty())
        throw Exception(QStringLiteral("Nenhuma impressora instalada: o relatório não foi impresso."));
    const std::optional<ReportPrinter> printer = Printers::Default();
    if (!printer)
        throw Exception(QStringLiteral("Nenhuma impressora padrão selecionada: o relatório não foi impresso."));
    // The report is laid out only after the printer checks pass, so its reactions do not run when
    // printing fails early.
    printer->Print(Prepare(), Copies);
}

void Report::Preview()
{
    ReportPreview preview(Prepare());
    preview.exec();
}
