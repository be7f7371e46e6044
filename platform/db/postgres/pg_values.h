#pragma once
#include <QVariant>

struct pg_result;

// A value of a result as the engine carries it: null, qint64, double,
// QString, QByteArray, QDateTime.
QVariant PgValue(const pg_result* result, int row, int column);

// A bind's text as PostgreSQL reads it; blobs go as binary (isBinary).
QByteArray PgBindText(const QVariant& value, bool& isBinary);
