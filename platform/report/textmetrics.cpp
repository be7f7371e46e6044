#include "platform/report/textmetrics.h"

#include <QTextLayout>

namespace {
constexpr double kPixelsPerPoint = 100.0;
constexpr double kMillimetresPerPixel = 25.4 / 72.0 / kPixelsPerPoint;

QFont scaledFont(const QFont& font)
{
    QFont scaled(font);
    scaled.setPixelSize(qRound(font.pointSizeF() * kPixelsPerPoint));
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

TextMetrics::TextMetrics(const QFont& font) : scaled_(scaledFont(font)), metrics_(scaled_) {}

double TextMetrics::Width(const QString& text) const { return metrics_.horizontalAdvance(text) * kMillimetresPerPixel; }

double TextMetrics::LineHeight() const { return metrics_.lineSpacing() * kMillimetresPerPixel; }

QStringList TextMetrics::Wrap(const QString& text, double width, bool breakLongWords) const
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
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
            line.setLineWidth(width / kMillimetresPerPixel);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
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
    return byKey_.try_emplace(font.key(), font).first->second;
}
