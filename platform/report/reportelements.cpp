/*
 * Turns each kind of element into PageItems in band coordinates. ReportText::Produce picks the
 * lines and box size from the text, the font's metrics and the AutoSize, WordWrap and Stretch
 * flags; its subclasses supply only the text. Each element places its item through PlacedItem,
 * which honours AlignToBandRight.
 */
#include "platform/report/reportelements.h"

#include "platform/base/datetime.h"
#include "platform/db/dataset.h"
#include "platform/report/reportband.h"

#include <algorithm>
#include <cmath>
#include <limits>

ReportElement::ReportElement(ReportBand* band, const QString& name) : QObject(band) { setObjectName(name); }

void ReportText::Produce(const PrintContext& context, double bandWidth, QList<PageItem>& out) const
{
    const QString text = Text(context);
    // The element's own font when set, else the report's.
    const QFont font = Font.value_or(context.reportFont);
    const TextMetrics& metrics = context.metrics->For(font);
    const bool multiLine = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));

    // A box that stretches shows every line, so a long word may be broken;
    // in one that does not, a broken word would lose its end: it runs over.
    const bool breakLongWords = Stretch;
    constexpr double kUnlimited = std::numeric_limits<double>::infinity();
    // The width available to the right of the box: a right-aligned box may use the whole band
    // width.
    const double room = AlignToBandRight ? bandWidth : bandWidth - Left;
    double width = Width;
    QStringList lines;
    // The width follows the widest paragraph, capped at room. With natural 80, room 60 and
    // WordWrap on, width becomes 60 and lines stays empty, so the text is wrapped again at 60
    // below.
    if (AutoSize) {
        const QStringList paragraphs =
            multiLine ? metrics.Wrap(text, WordWrap ? room : kUnlimited, breakLongWords) : QStringList{text};
        double natural = 0;
        for (const QString& paragraph : paragraphs)
            natural = std::max(natural, metrics.Width(paragraph));
        width = std::min(natural, room);
        if (natural <= room || !WordWrap)
            lines = paragraphs;
    }
    // Reached without AutoSize, or when AutoSize text was too wide and has to wrap at the capped
    // width.
    if (lines.isEmpty()) {
        if (WordWrap)
            lines = metrics.Wrap(text, width, breakLongWords);
        else
            lines = multiLine ? metrics.Wrap(text, kUnlimited, false) : QStringList{text};
    }

    const double lineHeight = metrics.LineHeight();
    // A height of zero or less means one line tall.
    double height = Height > 0 ? Height : lineHeight;
    if (Stretch) {
        // Three lines of 4.2 with Height 5 give a box 12.6 tall.
        height = std::max(height, lines.size() * lineHeight);
    } else {
        // A box that does not stretch shows the lines that fit, and at least one.
        const auto fitting = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(height / lineHeight + 1e-6)));
        lines = lines.mid(0, fitting);
    }

    PageItem item = PlacedItem(PageItemKind::Text, width, height, bandWidth);
    item.text = lines.join(QLatin1Char('\n'));
    item.font = font;
    item.alignment = Alignment;
    item.lineHeight = lineHeight;
    out.append(std::move(item));
}

QString ReportDataText::Text(const PrintContext& context) const
{
    // The element's own dataset when set, else the report's.
    TDataSet* dataSet = DataSet ? DataSet.data() : context.dataSet;
    if (!dataSet || DataField.isEmpty() || !dataSet->Active())
        return {};
    const TField* field = dataSet->FieldByName(DataField);
    // The report's dataset is read by row index, without moving its current row; any other dataset
    // gives its current record's value.
    if (dataSet == context.dataSet && context.row >= 0)
        return dataSet->TextAt(context.row, field->Index());
    return field->AsString();
}

ReportMemo::ReportMemo(ReportBand* band, const QString& name) : ReportDataText(band, name)
{
    WordWrap = true;
    Stretch = true;
}

QString ReportSysData::Text(const PrintContext& context) const
{
    switch (Kind) {
    case SystemDataKind::Date:
        // The clock is read on each Produce, so two bands may print slightly different times.
        return FormatShortDate(ToDateTime(Clock::Now()));
    case SystemDataKind::DateTime:
        return FormatDateTimeGeneral(ToDateTime(Clock::Now()));
    case SystemDataKind::PageNumber:
        return QString::number(context.pageNumber);
    }
    return {};
}

PageItem ReportElement::PlacedItem(PageItemKind kind, double width, double height, double bandWidth) const
{
    PageItem item;
    item.kind = kind;
    item.name = objectName();
    // Only the left edge depends on alignment; Top is used as set.
    item.rect = QRectF(PlacedLeft(width, bandWidth), Top, width, height);
    return item;
}

void ReportImage::Produce(const PrintContext&, double bandWidth, QList<PageItem>& out) const
{
    // An image keeps the element's fixed Width and Height.
    PageItem item = PlacedItem(PageItemKind::Image, Width, Height, bandWidth);
    item.image = Picture;
    out.append(std::move(item));
}

void ReportLine::Produce(const PrintContext&, double bandWidth, QList<PageItem>& out) const
{
    PageItem item = PlacedItem(PageItemKind::Line, Width, Height, bandWidth);
    item.lineStyle = Style;
    item.lineWeight = Weight;
    out.append(std::move(item));
}
