/*
 * Implements the name=value line list. FromText splits text into lines, and every lookup goes
 * through IndexOfName. IndexOfName compares the part before the first '=' without regard to case
 * and takes the first match, so Value and SetValue both act on that first matching line.
 */
#include "platform/base/namevaluelist.h"

NameValueList NameValueList::FromText(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Blank lines are dropped, so "A=1\r\n\r\nB=2" gives two lines.
    lines.removeAll(QString());
    return NameValueList(lines);
}

int NameValueList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const int eq = lines_[i].indexOf(QLatin1Char('='));
        // A line with no '=' counts wholly as its name, and Value gives empty for it.
        const QString lineName = eq < 0 ? lines_[i] : lines_[i].left(eq);
        if (lineName.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString NameValueList::Value(const QString& name) const
{
    const int i = IndexOfName(name);
    if (i < 0) return {};
    const int eq = lines_[i].indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : lines_[i].mid(eq + 1);
}

void NameValueList::SetValue(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0) lines_.removeAt(i);
    } else if (i >= 0) {
        const int eq = lines_[i].indexOf(QLatin1Char('='));
        // The line keeps its existing spelling of the name: SetValue("server name", "X") on
        // "SERVER NAME=ZEPRA" gives "SERVER NAME=X".
        lines_[i] = (eq < 0 ? lines_[i] : lines_[i].left(eq)) + QLatin1Char('=') + value;
    } else {
        lines_.append(name + QLatin1Char('=') + value);
    }
}

QString NameValueList::Text() const { return lines_.join(QLatin1Char('\n')); }
