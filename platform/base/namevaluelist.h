#pragma once
#include <QString>
#include <QStringList>

// A list of "NAME=value" lines: the connection parameter lists of the engine.
// Lookup takes the first line whose name matches without regard to case.
class NameValueList {
public:
    NameValueList() = default;
    explicit NameValueList(QStringList lines) : lines_(std::move(lines)) {}
    static NameValueList FromText(const QString& text);   // one line per "NAME=value"

    // The text after the first '=' of the first matching line, or empty.
    QString Value(const QString& name) const;
    // A non-empty value replaces the line's value or appends a line;
    // an empty value deletes the line.
    void SetValue(const QString& name, const QString& value);
    int IndexOfName(const QString& name) const;

    const QStringList& Lines() const { return lines_; }
    QString Text() const;   // lines joined by '\n'
    int Count() const { return static_cast<int>(lines_.size()); }
    void Clear() { lines_.clear(); }
    void Append(const QString& line) { lines_.append(line); }

private:
    QStringList lines_;
};
