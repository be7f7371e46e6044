/*
 * Checks edit text against a typing pattern and a complete pattern. A match on the first only is
 * Intermediate, a match on both is Acceptable, and anything else is Invalid. Range and digit
 * limits are applied on top.
 */
#include "platform/ui/numericvalidator.h"

#include <QRegularExpression>

namespace {

// A number being typed, and a number complete.
const QRegularExpression kWholeTyping(QStringLiteral(R"(^[+-]?\d*$)"));
const QRegularExpression kWholeDone(QStringLiteral(R"(^[+-]?\d+$)"));
const QRegularExpression kFloatTyping(QStringLiteral(R"(^[+-]?\d*([.,]\d*)?([eE][+-]?\d*)?$)"));
const QRegularExpression kFloatDone(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$)"));

constexpr int kFloatDigits = 15;

// Counts digits before any exponent: "-12,50e3" gives 4.
int MantissaDigits(const QString& text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        digits += c.isDigit() ? 1 : 0;
    }
    return digits;
}

}  // namespace

NumericValidator::NumericValidator(bool wholeNumbers, QObject* parent) : QValidator(parent), wholeNumbers_(wholeNumbers) {}

QValidator::State NumericValidator::validate(QString& input, int&) const
{
    // Surrounding spaces are ignored, the input is never changed and the cursor position is
    // unused.
    const QString text = input.trimmed();
    if (text.isEmpty())
        return Acceptable;   // an empty box clears the field
    if (wholeNumbers_) {
        if (!kWholeTyping.match(text).hasMatch())
            return Invalid;
        if (!kWholeDone.match(text).hasMatch())
            return Intermediate;
        bool fits = false;
        // A complete whole number outside 64 bits, such as 9223372036854775808, is Invalid rather
        // than Intermediate.
        text.toLongLong(&fits);
        return fits ? Acceptable : Invalid;
    }
    if (!kFloatTyping.match(text).hasMatch() || MantissaDigits(text) > kFloatDigits)
        return Invalid;
    // Examples: "." and "1,5e" are Intermediate; "5." and ".5" are Acceptable.
    return kFloatDone.match(text).hasMatch() ? Acceptable : Intermediate;
}
