#include "platform/db/postgres/pg_server_name.h"

#include "platform/db/postgres/pg_driver.h"

#include <QRegularExpression>

namespace {

const QString kMask = QStringLiteral("***");

// postgresql://user:secret@host/db?password=secret
QString MaskedUrl(QString url)
{
    static const QRegularExpression userInfo(QStringLiteral(R"(^(\s*postgres(?:ql)?://[^:@/?]*):[^@/?]*@)"));
    static const QRegularExpression parameter(QStringLiteral(R"(([?&]password=)[^&]*)"));
    url.replace(userInfo, QStringLiteral("\\1:") + kMask + u'@');
    url.replace(parameter, QStringLiteral("\\1") + kMask);
    return url;
}

// host=... password='it''s' dbname=...: libpq's keywords, values plain or
// single-quoted with backslash escapes.
QString MaskedKeywords(const QString& keywords)
{
    QString masked;
    qsizetype i = 0;
    const qsizetype n = keywords.size();
    while (i < n) {
        const qsizetype keyStart = i;
        while (i < n && keywords[i] != u'=') ++i;
        const bool password = keywords.mid(keyStart, i - keyStart).trimmed() == QLatin1String("password");
        if (i < n) ++i;
        while (i < n && keywords[i].isSpace()) ++i;
        masked += keywords.mid(keyStart, i - keyStart);
        const qsizetype valueStart = i;
        if (i < n && keywords[i] == u'\'') {
            for (++i; i < n && keywords[i] != u'\''; ++i)
                if (keywords[i] == u'\\') ++i;
            ++i;
        } else {
            while (i < n && !keywords[i].isSpace()) ++i;
        }
        i = qMin(i, n);
        masked += password ? kMask : keywords.mid(valueStart, i - valueStart);
        const qsizetype spaceStart = i;
        while (i < n && keywords[i].isSpace()) ++i;
        masked += keywords.mid(spaceStart, i - spaceStart);
    }
    return masked;
}

}  // namespace

QString MaskedServerName(const QString& serverName)
{
    if (!IsPostgresServer(serverName)) return serverName;
    static const QRegularExpression url(QStringLiteral(R"(^\s*postgres(ql)?://)"));
    return url.match(serverName).hasMatch() ? MaskedUrl(serverName) : MaskedKeywords(serverName);
}
