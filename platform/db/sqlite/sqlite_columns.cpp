/*
 * Maps a column's declared SQLite type to a field type and size, and recognises dates stored as
 * text. DeclaredColumn splits the declaration into a type name with an optional precision and
 * scale, then tests the name in a fixed order, so an earlier rule wins. IsStoredDate checks the
 * exact shapes yyyy-MM-dd and yyyy-MM-dd HH:mm:ss character by character before StoredDate parses
 * the text, which turns away impossible dates such as 30 February.
 */
#include "platform/db/sqlite/sqlite_columns.h"

#include <QDateTime>
#include <QRegularExpression>

DbColumn DeclaredColumn(const QString& name, const QString& declaredType)
{
    DbColumn column;
    column.name = name;
    column.declaredType = declaredType.trimmed();
    // A type name of letters, underscores and spaces that may end in digits, then an optional (p)
    // or (p, s) with a scale that may be negative: VARCHAR2(40) gives VARCHAR2 and 40. Without a
    // match the whole trimmed text is the type, and precision and scale read as 0.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*([A-Za-z_ ]*?[A-Za-z_0-9]*)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"));
    const auto match = shape.match(declaredType);
    const QString type = match.hasMatch() ? match.captured(1).trimmed().toUpper() : declaredType.trimmed().toUpper();
    const int precision = match.captured(2).toInt();
    const bool hasScale = !match.captured(3).isEmpty();
    const int scale = match.captured(3).toInt();

    if (type.isEmpty()) {
        column.type = TFieldType::ftUnknown;
    } else if (type.contains(QLatin1String("INT"))) {
        column.type = TFieldType::ftInteger;
    } else if (type == QLatin1String("NUMBER") || type == QLatin1String("NUMERIC") || type == QLatin1String("DECIMAL")) {
        // NUMBER(10) and NUMBER(10,0) are integers; NUMBER alone and NUMBER(10,2) are floats.
        column.type = precision > 0 && (!hasScale || scale == 0) ? TFieldType::ftInteger : TFieldType::ftFloat;
    } else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("TEXT"))) {
        column.type = TFieldType::ftString;
        // The declared length, or 0 when none is given, as for TEXT.
        column.size = precision;
    } else if (type == QLatin1String("DATE") || type.startsWith(QLatin1String("TIMESTAMP"))) {
        column.type = TFieldType::ftDateTime;
    } else if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("RAW"))) {
        column.type = TFieldType::ftBlob;
    } else {
        // FLOAT, REAL, DOUBLE and whatever else SQLite reads as a number
        column.type = TFieldType::ftFloat;
    }
    return column;
}

namespace {
bool Digits(const QString& text, int from, int count)
{
    // Reads characters without a bounds check: callers test the length first.
    for (int i = from; i < from + count; ++i)
        if (!text[i].isDigit()) return false;
    return true;
}
}

bool IsStoredDate(const QString& text, bool dateOnlyAllowed)
{
    const bool dateShape = text.size() >= 10 && Digits(text, 0, 4) && text[4] == QLatin1Char('-') && Digits(text, 5, 2) &&
                           text[7] == QLatin1Char('-') && Digits(text, 8, 2);
    if (!dateShape) return false;
    // A bare date counts only when the caller allows it.
    if (text.size() == 10) return dateOnlyAllowed && StoredDate(text).isValid();
    // The size test comes first in the chain, so the digit tests never read past the text.
    const bool timeShape = text.size() == 19 && text[10] == QLatin1Char(' ') && Digits(text, 11, 2) &&
                           text[13] == QLatin1Char(':') && Digits(text, 14, 2) && text[16] == QLatin1Char(':') && Digits(text, 17, 2);
    return timeShape && StoredDate(text).isValid();
}

QDateTime StoredDate(const QString& text)
{
    // A date alone becomes midnight of that day in local time.
    if (text.size() == 10) return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
