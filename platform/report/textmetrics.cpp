/*
 * Measures and wraps text in millimetres so the results do not depend on the device. Each font is
 * copied at one fixed pixel size without hinting and measured with Qt font metrics. The pixel
 * results are then multiplied by a millimetres-per-pixel factor taken from the font's point size.
 * Wrap lays out the same scaled font in a QTextLayout, converting the wanted width back into
 * measuring pixels. TextMetricsCache builds one TextMetrics per distinct font and hands out
 * references to it. InstallReportFontSubstitutes only registers family substitutions with QFont.
 */
#include "platform/report/textmetrics.h"

#include <QTextLayout>

namespace {
// Unhinted advances grow in proportion to the size, so every font is measured
// at one pixel size and scaled to its point size. The size stays small enough
// for the font engine to keep its glyph cache (large sizes are not cached,
// which makes every measurement reload the glyphs).
constexpr int kMeasuringPixels = 48;

// Only the pixel size and hinting change; the family, weight and style stay those of the given
// font.
QFont measuringFont(const QFont& font)
{
    QFont scaled(font);
    scaled.setPixelSize(kMeasuringPixels);
    scaled.setHintingPreference(QFont::PreferNoHinting);
    return scaled;
}
}

void InstallReportFontSubstitutes()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

// A point is 25.4/72 mm, so a 10 pt font spans about 3.53 mm, and each of its 48 measuring pixels
// is about 0.0735 mm.
TextMetrics::TextMetrics(const QFont& font)
    : scaled_(measuringFont(font)), metrics_(scaled_), millimetresPerPixel_(font.pointSizeF() * 25.4 / 72.0 / kMeasuringPixels)
{
}

double TextMetrics::Width(const QString& text) const { return metrics_.horizontalAdvance(text) * millimetresPerPixel_; }

double TextMetrics::LineHeight() const { return metrics_.lineSpacing() * millimetresPerPixel_; }

QStringList TextMetrics::Wrap(const QString& text, double width, bool breakLongWords) const
{
    QString normalised = text;
    // CRLF pairs are replaced first so that each pair yields one break, not two; any lone CR left
    // over then becomes a break as well.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        // A paragraph that fits, an empty one included, is kept whole without building a layout.
        if (Width(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, scaled_);
        QTextOption option;
        option.setWrapMode(breakLongWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width in millimetres is turned back into measuring pixels, the unit the layout
            // works in.
            line.setLineWidth(width / millimetresPerPixel_);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Blanks at the end of a broken line are dropped, but the paragraph's last line keeps
            // its own trailing blanks.
            if (line.textStart() + line.textLength() < paragraph.size()) {
                while (piece.endsWith(QLatin1Char(' ')))
                    piece.chop(1);
            }
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

const TextMetrics& TextMetricsCache::For(const QFont& font)
{
    // Fonts are found by a linear search on equality. A returned reference stays valid when the
    // vector grows, because each TextMetrics lives behind its own unique_ptr.
    for (const auto& [known, metrics] : fonts_) {
        if (known == font)
            return *metrics;
    }
    fonts_.emplace_back(font, std::make_unique<TextMetrics>(font));
    return *fonts_.back().second;
}
