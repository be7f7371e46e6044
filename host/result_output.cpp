/*
 * Sends a result either as tab-separated lines, written at once and header first, or into a
 * ResultTable shown only when Finish is called.
 */
#include "host/result_output.h"

#include "host/console_output.h"
#include "host/pager.h"

ResultOutput::ResultOutput(const QStringList& columns, ResultStyle style) : style_(style), table_(columns)
{
    if (style_ == ResultStyle::Tabs) PrintLine(columns.join(u'\t'));
}

void ResultOutput::AddRow(const QStringList& texts, const QVector<bool>& numbers)
{
    if (style_ == ResultStyle::Tabs)
        PrintLine(texts.join(u'\t'));
    else
        table_.AddRow(texts, numbers);
}

void ResultOutput::Finish()
{
    if (style_ == ResultStyle::Table) ShowOnTerminal(table_.Text());
}
