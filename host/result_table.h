#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A query's result as a person reads it at the terminal: columns aligned
// under their names, numbers to the right, null shown as "(nulo)", and the
// row count after the rows.
class ResultTable {
public:
    explicit ResultTable(const QStringList& columns);
    // One row: each value's text, and whether it is a number.
    void AddRow(const QStringList& texts, const QVector<bool>& numbers);
    QString Text() const;

    static QString NullText() { return QStringLiteral("(nulo)"); }

private:
    QStringList columns_;
    QVector<QStringList> rows_;
    QVector<QVector<bool>> numbers_;
};
