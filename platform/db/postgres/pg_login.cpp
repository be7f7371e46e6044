#include "platform/db/postgres/pg_login.h"

#include "platform/base/exception.h"
#include "platform/db/postgres/pg_server_name.h"

#include <libpq-fe.h>
#include <QVector>
#include <cstring>

namespace {

PasswordPrompt& Prompt()
{
    static PasswordPrompt prompt;
    return prompt;
}

// Whether the connection names its own connect_timeout; throws ORA-12154 when
// it cannot be read at all.
bool NamesTimeout(const QByteArray& server)
{
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(server.constData(), &error);
    if (!options) {
        const QString why = error ? QString::fromUtf8(error).trimmed() : QString();
        PQfreemem(error);
        throw EDatabaseError(QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(why));
    }
    bool named = false;
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "connect_timeout") == 0 && option->val && *option->val) named = true;
    PQconninfoFree(options);
    return named;
}

PGconn* Connect(const QByteArray& server, bool namesTimeout, const QString& password)
{
    const QByteArray timeout = QByteArray::number(kConnectSeconds), secret = password.toUtf8();
    QVector<const char*> keywords = {"dbname"}, values = {server.constData()};
    if (!namesTimeout) keywords << "connect_timeout", values << timeout.constData();
    if (!password.isEmpty()) keywords << "password", values << secret.constData();
    keywords << nullptr, values << nullptr;
    return PQconnectdbParams(keywords.constData(), values.constData(), 1);
}

// Why libpq could not connect, in the server's words.
QString LoginFailure(PGconn* conn)
{
    const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString code;
    if (PQconnectionNeedsPassword(conn))
        code = QStringLiteral("ORA-01005: null password given; logon denied");
    else if (message.contains(QLatin1String("database \"")) && message.contains(QLatin1String("does not exist")))
        code = QStringLiteral("ORA-12514: TNS:listener does not currently know of service requested in connect descriptor");
    else if (message.contains(QLatin1String("certificate")))
        code = QStringLiteral("ORA-29024: Certificate validation failure");
    else if (message.contains(QLatin1String("authentication failed")) || message.contains(QLatin1String("does not exist")) ||
             message.contains(QLatin1String("no pg_hba.conf entry")))
        code = QStringLiteral("ORA-01017: invalid username/password; logon denied");
    else if (message.contains(QLatin1String("invalid")) || message.contains(QLatin1String("missing")))
        code = QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified");
    else
        code = QStringLiteral("ORA-12541: TNS:no listener");
    return QStringLiteral("%1 (%2)").arg(code, message);
}

}  // namespace

void SetPostgresPasswordPrompt(PasswordPrompt prompt) { Prompt() = std::move(prompt); }

PGconn* OpenPostgres(const QString& server, QString& password)
{
    const QByteArray text = server.trimmed().toUtf8();
    const bool namesTimeout = NamesTimeout(text);
    PGconn* conn = Connect(text, namesTimeout, password);
    if (PQstatus(conn) != CONNECTION_OK && PQconnectionNeedsPassword(conn) && password.isEmpty() && Prompt()) {
        const QString user = QString::fromUtf8(PQuser(conn));
        if (const std::optional<QString> answer = Prompt()(user, MaskedServerName(server.trimmed())); answer && !answer->isEmpty()) {
            PQfinish(conn);
            conn = Connect(text, namesTimeout, *answer);
            if (PQstatus(conn) == CONNECTION_OK) password = *answer;
        }
    }
    if (PQstatus(conn) == CONNECTION_OK) return conn;
    const QString failure = LoginFailure(conn);
    PQfinish(conn);
    throw EDatabaseError(failure);
}
