#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <memory>
#include <vector>

// The report fonts of the system map onto the fonts this machine has:
// Arial and Times New Roman onto their metric twins, the old dialog fonts onto
// a sans. Safe to call more than once.
void InstallReportFontSubstitutes();

// Measures text in millimetres the same way on every device: the font is
// measured unhinted and scaled to its point size, so a width on paper does
// not depend on a screen's resolution.
class TextMetrics {
public:
    explicit TextMetrics(const QFont& font);

    double Width(const QString& text) const;   // trailing blanks included
    double LineHeight() const;
    // Breaks text into lines no wider than width, at word boundaries. A word
    // wider than a line is broken anywhere when breakLongWords, else it keeps
    // its line and runs over. Line breaks in the text are kept; blanks at a
    // break are dropped, the text's own trailing blanks are not.
    QStringList Wrap(const QString& text, double width, bool breakLongWords) const;

private:
    QFont scaled_;
    QFontMetricsF metrics_;
    double millimetresPerPixel_;
};

// One TextMetrics per font, kept for a whole layout: building one is not free
// and a listing uses a handful of fonts over thousands of rows.
class TextMetricsCache {
public:
    const TextMetrics& For(const QFont& font);

private:
    // A listing has a handful of fonts: a short list beats hashing a font's key.
    std::vector<std::pair<QFont, std::unique_ptr<TextMetrics>>> fonts_;
};
