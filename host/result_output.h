#pragma once
#include "host/result_table.h"

#include <QStringList>
#include <QVector>

// Scripts read the rows tab-separated, one line each after a header line; a
// person at the terminal reads them as an aligned table.
enum class ResultStyle { Tabs, Table };

// A result on its way to standard output: tab-separated rows are written as
// they come, so a long result holds no memory; the aligned table is shown
// whole once it ends, through the pager when it is taller than the screen.
class ResultOutput {
public:
    ResultOutput(const QStringList& columns, ResultStyle style);
    // One row: each value's text, and whether it is a number (set to the right).
    void AddRow(const QStringList& texts, const QVector<bool>& numbers = {});
    void Finish();

private:
    ResultStyle style_;
    ResultTable table_;
};
