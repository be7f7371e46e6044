#pragma once
#include "platform/db/dataset.h"
#include "platform/report/pagemodel.h"
#include "platform/report/textmetrics.h"

#include <QObject>
#include <QPointer>
#include <optional>

class ReportBand;

// What an element may read while its band is being laid out.
struct PrintContext {
    int pageNumber = 0;
    QFont reportFont;
    TDataSet* dataSet = nullptr;   // the report's
    int row = -1;                  // its row being printed; -1: its current row
    TextMetricsCache* metrics = nullptr;
};

// Something placed on a band. Positions and sizes are millimetres from the
// band's top-left corner.
class ReportElement : public QObject {
    Q_OBJECT
public:
    ReportElement(ReportBand* band, const QString& name);

    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Enabled = true;            // a disabled element is not printed at all
    bool AlignToBandRight = false;  // Left follows the band's right edge
    bool Stretch = false;           // the element may grow its band downwards
    int Tag = 0;

    // Appends what the element draws for the current row, in band coordinates.
    virtual void Produce(const PrintContext& context, double bandWidth, QList<PageItem>& out) const = 0;

protected:
    double PlacedLeft(double width, double bandWidth) const { return AlignToBandRight ? bandWidth - width : Left; }
    // The element's item of that kind, placed in a box of that size.
    PageItem PlacedItem(PageItemKind kind, double width, double height, double bandWidth) const;
};

// Text in a box: labels, data texts, memos, system data.
class ReportText : public ReportElement {
    Q_OBJECT
public:
    using ReportElement::ReportElement;

    Qt::Alignment Alignment = Qt::AlignLeft;
    bool AutoSize = false;   // the width follows the text
    bool WordWrap = false;
    std::optional<QFont> Font;   // none: the report's font

    virtual QString Text(const PrintContext& context) const = 0;
    void Produce(const PrintContext& context, double bandWidth, QList<PageItem>& out) const override;
};

class ReportLabel : public ReportText {
    Q_OBJECT
public:
    using ReportText::ReportText;
    QString Caption;
    QString Text(const PrintContext&) const override { return Caption; }
};

// The current row's value of a field, as the field shows it.
class ReportDataText : public ReportText {
    Q_OBJECT
public:
    using ReportText::ReportText;
    QPointer<TDataSet> DataSet;   // none: the report's dataset
    QString DataField;
    QString Text(const PrintContext& context) const override;
};

// A data text that wraps at word boundaries and stretches its band.
class ReportMemo : public ReportDataText {
    Q_OBJECT
public:
    ReportMemo(ReportBand* band, const QString& name);
};

enum class SystemDataKind { Date, DateTime, PageNumber };

// Values the report itself knows: the moment of printing (the computer's
// clock, in the library's formats) and the page number.
class ReportSysData : public ReportText {
    Q_OBJECT
public:
    using ReportText::ReportText;
    SystemDataKind Kind = SystemDataKind::DateTime;
    QString Text(const PrintContext& context) const override;
};

// A picture stretched to the element's box; no picture draws nothing.
class ReportImage : public ReportElement {
    Q_OBJECT
public:
    using ReportElement::ReportElement;
    QImage Picture;
    void Produce(const PrintContext& context, double bandWidth, QList<PageItem>& out) const override;
};

// A horizontal line through the vertical centre of the element's box.
class ReportLine : public ReportElement {
    Q_OBJECT
public:
    using ReportElement::ReportElement;
    Qt::PenStyle Style = Qt::SolidLine;
    double Weight = 0.75;   // points
    void Produce(const PrintContext& context, double bandWidth, QList<PageItem>& out) const override;
};
