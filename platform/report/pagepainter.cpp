/*
 * Renders laid-out report pages onto a QPainter, scaling each item's millimetre rectangle to
 * device dots and drawing text, an image or a horizontal line by kind. A PagePainter keeps the
 * current font and its metrics across items and pages, so consecutive items that share a font
 * reuse them. PaintPage draws one page with a fresh PagePainter. PaintPages reuses one PagePainter
 * for every page and copy, and starts a new device page before each page except the first.
 */
#include "platform/report/pagepainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <optional>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;

// Draws the items of pages on one device. A listing repeats the same one or
// two fonts over thousands of items: the painter's font and its metrics
// change only when the font does.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerMillimetre) : painter_(painter), dotsPerMillimetre_(dotsPerMillimetre) {}

    void Paint(const ReportPage& page)
    {
        // Each page starts with a black pen; PaintLine restores black after every line, so text
        // always draws in black.
        painter_.setPen(Qt::black);
        for (const PageItem& item : page.items) {
            const QRectF box(item.rect.left() * dotsPerMillimetre_, item.rect.top() * dotsPerMillimetre_,
                             item.rect.width() * dotsPerMillimetre_, item.rect.height() * dotsPerMillimetre_);
            switch (item.kind) {
            case PageItemKind::Text:
                PaintText(item, box);
                break;
            case PageItemKind::Image:
                if (!item.image.isNull())
                    painter_.drawImage(box, item.image);
                break;
            case PageItemKind::Line:
                PaintLine(item, box);
                break;
            }
        }
    }

private:
    void UseFont(const QFont& font)
    {
        // The first call always sets the font because metrics_ starts empty; later calls return
        // early while the font compares equal.
        if (metrics_ && font == font_)
            return;
        font_ = font;
        painter_.setFont(font);
        // Metrics are built for the painter's device, so ascent and advances come out in device
        // dots, like the box.
        metrics_.emplace(font, painter_.device());
    }

    // The layout already broke the lines; each is placed by hand so that
    // trailing blanks keep their width (they matter to right-aligned titles).
    void PaintText(const PageItem& item, const QRectF& box)
    {
        UseFont(item.font);
        // The first baseline sits one ascent below the box top; each later line moves down by
        // lineHeight, converted from millimetres to dots.
        double baseline = box.top() + metrics_->ascent();
        const auto paintLine = [&](const QString& line) {
            double x = box.left();
            if (item.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                // The free space is negative when a line is wider than the box, and right
                // alignment then starts the line left of the box.
                const double free = box.width() - metrics_->horizontalAdvance(line);
                x += (item.alignment & Qt::AlignRight) ? free : free / 2;
            }
            painter_.drawText(QPointF(x, baseline), line);
            baseline += item.lineHeight * dotsPerMillimetre_;
        };
        // A text with no line break is drawn directly, without splitting it.
        if (!item.text.contains(QLatin1Char('\n'))) {
            paintLine(item.text);
            return;
        }
        for (const QString& line : item.text.split(QLatin1Char('\n')))
            paintLine(line);
    }

    void PaintLine(const PageItem& item, const QRectF& box)
    {
        QPen pen(Qt::black);
        // Points become dots through inches. For example, 1 point is 25.4/72 ≈ 0.353 mm, which at
        // 300 dpi (≈11.81 dots/mm) is about 4.17 dots.
        pen.setWidthF(item.lineWeight * kMillimetresPerInch / kPointsPerInch * dotsPerMillimetre_);
        pen.setStyle(item.lineStyle);
        // A flat cap keeps the line from extending half its width past the box's left and right
        // edges.
        pen.setCapStyle(Qt::FlatCap);
        painter_.setPen(pen);
        const double y = box.center().y();
        painter_.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        painter_.setPen(Qt::black);
    }

    QPainter& painter_;
    double dotsPerMillimetre_;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;
};

}

void PaintPage(QPainter& painter, const ReportPage& page, double dotsPerMillimetre)
{
    PagePainter(painter, dotsPerMillimetre).Paint(page);
}

void PaintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report, int repeats)
{
    // Only the horizontal logical resolution sets the scale, so both axes use it.
    PagePainter pagePainter(painter, device.logicalDpiX() / kMillimetresPerInch);
    bool first = true;
    // Each copy repeats the whole report in order, rather than repeating each page in turn.
    for (int copy = 0; copy < repeats; ++copy) {
        for (const ReportPage& page : report.pages) {
            if (!first)
                device.newPage();
            first = false;
            pagePainter.Paint(page);
        }
    }
}
