/*
 * Stores a result's header and rows, and Text renders them as an aligned table: header, rule line,
 * rows and a row count.
 */
#include "host/result_table.h"

#include <algorithm>

ResultTable::ResultTable(const QStringList& columns) : columns_(columns) {}

void ResultTable::AddRow(const QStringList& texts, const QVector<bool>& numbers)
{
    rows_ << texts;
    numbers_ << numbers;
}

QString ResultTable::Text() const
{
    QVector<int> widths;
    // Each column starts at its header's width and widens to its longest cell.
    for (const QString& column : columns_) widths << column.size();
    for (const QStringList& row : rows_)
        for (int i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], int(row[i].size()));

    auto line = [&](const QStringList& cells, const QVector<bool>& right) {
        QStringList padded;
        for (int i = 0; i < cells.size(); ++i)
            padded << (right.value(i) ? cells[i].rightJustified(widths[i]) : cells[i].leftJustified(widths[i]));
        QString text = padded.join(QStringLiteral(" | "));
        while (text.endsWith(u' ')) text.chop(1);
        return text + u'\n';
    };
    QString text = line(columns_, {});
    QStringList rules;
    for (const int width : widths) rules << QString(width, u'-');
    // Rules are joined with "-+-" so that each plus falls under a " | " separator.
    text += rules.join(QStringLiteral("-+-")) + u'\n';
    for (int r = 0; r < rows_.size(); ++r) text += line(rows_[r], numbers_[r]);
    // One row reads "(1 linha)"; any other count, zero included, uses the plural form.
    text += rows_.size() == 1 ? QStringLiteral("(1 linha)\n") : QStringLiteral("(%1 linhas)\n").arg(rows_.size());
    return text;
}
