/*
 * Collects the items of a band's enabled child elements, in child order, and works out how tall
 * the band prints.
 */
#include "platform/report/reportband.h"

#include "platform/report/report.h"

#include <algorithm>

ReportBand::ReportBand(Report* report, BandKind kind, const QString& name) : QObject(report), kind_(kind)
{
    setObjectName(name);
    // The band registers itself in the report's slot for its kind.
    report->SetBand(this);
}

ReportBand::Output ReportBand::Produce(const PrintContext& context, double width) const
{
    Output output;
    output.height = Height;
    for (QObject* child : children()) {
        auto* element = qobject_cast<ReportElement*>(child);
        if (!element || !element->Enabled)
            continue;
        const qsizetype first = output.items.size();
        element->Produce(context, width, output.items);
        // Only stretching elements grow the band. With Height 10 and a memo item whose bottom is
        // at 18, the band prints 18 tall; items of other elements may reach below the band without
        // growing it.
        if (element->Stretch) {
            for (qsizetype i = first; i < output.items.size(); ++i)
                output.height = std::max(output.height, output.items[i].rect.bottom());
        }
    }
    return output;
}
