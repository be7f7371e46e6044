#include "platform/db/postgres/pg_statements.h"

namespace {

// PostgreSQL's identifier characters: ASCII letters, digits, _ and $, and
// every character beyond ASCII.
bool IsNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80; }
bool IsNamePart(QChar c) { return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

class Reader {
public:
    explicit Reader(const QString& text) : s_(text), n_(text.size()) {}

    QStringList Statements()
    {
        QStringList statements;
        int start = 0;
        while (i_ < n_) {
            if (s_[i_] == u';') {
                Keep(statements, start, i_);
                start = ++i_;
            } else {
                Skip();
            }
        }
        Keep(statements, start, n_);
        return statements;
    }

private:
    void Keep(QStringList& statements, int start, int end) const
    {
        const QString statement = s_.mid(start, end - start).trimmed();
        if (!statement.isEmpty()) statements << statement;
    }

    bool At(int k, const char* text) const
    {
        for (int j = 0; text[j]; ++j)
            if (k + j >= n_ || s_[k + j].toLower() != QLatin1Char(text[j])) return false;
        return true;
    }

    // Past one lexeme starting at i_ (a lone character when it is none of the quoted kinds).
    void Skip()
    {
        const QChar c = s_[i_];
        if (At(i_, "--")) {
            while (i_ < n_ && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
        } else if (At(i_, "/*")) {
            BlockComment();
        } else if (c == u'\'') {
            Quoted(u'\'', false);
        } else if (c == u'"') {
            Quoted(u'"', false);
        } else if (At(i_, "e'")) {
            ++i_;
            Quoted(u'\'', true);
        } else if (At(i_, "u&'") || At(i_, "u&\"")) {
            i_ += 2;
            Quoted(s_[i_], false);
        } else if (c == u'$' && DollarQuote()) {
        } else if (IsNameStart(c)) {
            while (i_ < n_ && IsNamePart(s_[i_])) ++i_;
        } else {
            ++i_;
        }
    }

    void BlockComment()
    {
        int depth = 0;
        while (i_ < n_) {
            if (At(i_, "/*")) {
                ++depth;
                i_ += 2;
            } else if (At(i_, "*/")) {
                i_ += 2;
                if (--depth == 0) return;
            } else {
                ++i_;
            }
        }
    }

    // A doubled quote stands for one; in an escape string a backslash takes the next character.
    void Quoted(QChar quote, bool escapes)
    {
        for (++i_; i_ < n_; ++i_) {
            if (escapes && s_[i_] == u'\\') {
                ++i_;
            } else if (s_[i_] == quote) {
                if (i_ + 1 < n_ && s_[i_ + 1] == quote) {
                    ++i_;
                } else {
                    ++i_;
                    return;
                }
            }
        }
    }

    // $tag$ ... $tag$, the tag empty or a name without $; false when what
    // starts at i_ is no dollar quote ($1 is a parameter).
    bool DollarQuote()
    {
        int k = i_ + 1;
        if (k < n_ && IsNameStart(s_[k]))
            while (k < n_ && IsNamePart(s_[k]) && s_[k] != u'$') ++k;
        if (k >= n_ || s_[k] != u'$') return false;
        const QString tag = s_.mid(i_, k + 1 - i_);
        const int close = s_.indexOf(tag, k + 1);
        i_ = close < 0 ? n_ : close + tag.size();
        return true;
    }

    const QString& s_;
    const int n_;
    int i_ = 0;
};

}  // namespace

QStringList PgStatements(const QString& text) { return Reader(text).Statements(); }
