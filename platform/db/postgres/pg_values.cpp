#include "platform/db/postgres/pg_values.h"

#include <QDateTime>
#include <QLocale>
#include <libpq-fe.h>

namespace {
// Type OIDs of the values the server returns (pg_type.dat).
enum : Oid { kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
             kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700 };
}

QVariant PgValue(const PGresult* result, int row, int column)
{
    if (PQgetisnull(result, row, column)) return {};
    const char* text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case kBool: return qint64(*text == 't' ? 1 : 0);
    case kInt2:
    case kInt4:
    case kInt8: return QByteArray(text).toLongLong();
    case kFloat4:
    case kFloat8: return QByteArray(text).toDouble();
    case kNumeric: {
        const QByteArray number(text);
        bool whole = false;
        const qint64 value = number.toLongLong(&whole);
        return whole ? QVariant(value) : QVariant(number.toDouble());
    }
    case kDate: return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")).startOfDay();
    case kTimestamp:
    case kTimestampTz: return QDateTime::fromString(QString::fromLatin1(text).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case kBytea: {
        size_t length = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &length);
        const QByteArray value(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
        PQfreemem(bytes);
        return value;
    }
    default: {
        const QString value = QString::fromUtf8(text);
        return value.isEmpty() ? QVariant() : QVariant(value);   // the empty text is null, as on the server we imitate
    }
    }
}

QByteArray PgBindText(const QVariant& value, bool& isBinary)
{
    isBinary = false;
    switch (value.typeId()) {
    case QMetaType::QByteArray: isBinary = true; return value.toByteArray();
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::Bool: return value.toBool() ? "1" : "0";
    case QMetaType::Double: {
        const double number = value.toDouble();
        return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }
    default: return value.toString().toUtf8();
    }
}
