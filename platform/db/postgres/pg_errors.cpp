#include "platform/db/postgres/pg_errors.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace {

QString Field(const PGresult* result, int field)
{
    const char* value = result ? PQresultErrorField(result, field) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QString Quoted(const QString& name) { return u'"' + name.toUpper() + u'"'; }

// The name between the first pair of double quotes of a message: column "x" does not exist
QString NamedInMessage(const QString& message)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    return quoted.match(message).captured(1);
}

}  // namespace

QString OracleMessage(const PGresult* result, const QString& connectionMessage)
{
    const QString message = result ? Field(result, PG_DIAG_MESSAGE_PRIMARY) : connectionMessage;
    static const QRegularExpression oracleCode(QStringLiteral("ORA-\\d{5}"));
    if (const auto existing = oracleCode.match(message); existing.hasMatch()) return message.mid(existing.capturedStart());

    const QString state = Field(result, PG_DIAG_SQLSTATE);
    const QString schema = Field(result, PG_DIAG_SCHEMA_NAME).toUpper();
    const QString table = Field(result, PG_DIAG_TABLE_NAME).toUpper();
    if (state.isEmpty() || state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01"))
        return QStringLiteral("ORA-03113: end-of-file on communication channel");
    if (state == QLatin1String("23505"))
        return QStringLiteral("ORA-00001: unique constraint (%1.%2) violated").arg(schema, Field(result, PG_DIAG_CONSTRAINT_NAME).toUpper());
    if (state == QLatin1String("23502"))
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1.%2.%3)")
            .arg(Quoted(schema), Quoted(table), Quoted(Field(result, PG_DIAG_COLUMN_NAME)));
    if (state == QLatin1String("23503"))
        return message.contains(QLatin1String("still referenced"))
                   ? QStringLiteral("ORA-02292: integrity constraint violated - child record found")
                   : QStringLiteral("ORA-02291: integrity constraint violated - parent key not found");
    if (state == QLatin1String("23514"))
        return QStringLiteral("ORA-02290: check constraint (%1.%2) violated").arg(schema, Field(result, PG_DIAG_CONSTRAINT_NAME).toUpper());
    if (state == QLatin1String("22P02")) return QStringLiteral("ORA-01722: invalid number");
    if (state == QLatin1String("22007") || state == QLatin1String("22008"))
        return QStringLiteral("ORA-01861: literal does not match format string");
    if (state == QLatin1String("22003")) return QStringLiteral("ORA-01438: value larger than specified precision allowed for this column");
    if (state == QLatin1String("22001")) return QStringLiteral("ORA-12899: value too large for column");
    if (state == QLatin1String("22012")) return QStringLiteral("ORA-01476: divisor is equal to zero");
    if (state == QLatin1String("2201E") || state == QLatin1String("2201F")) return QStringLiteral("ORA-01428: argument is out of range");
    if (state == QLatin1String("21000")) return QStringLiteral("ORA-01427: single-row subquery returns more than one row");
    if (state == QLatin1String("42P18")) return QStringLiteral("ORA-00932: inconsistent datatypes");
    if (state == QLatin1String("55P03"))
        return QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    if (state == QLatin1String("57014")) return QStringLiteral("ORA-01013: user requested cancel of current operation");
    if (state == QLatin1String("40P01")) return QStringLiteral("ORA-00060: deadlock detected while waiting for resource");
    if (state == QLatin1String("40001"))
        return QStringLiteral("ORA-08177: can't serialize access for this transaction");
    if (state == QLatin1String("28P01") || state == QLatin1String("28000"))
        return QStringLiteral("ORA-01017: invalid username/password; logon denied");
    if (state == QLatin1String("42P01")) return QStringLiteral("ORA-00942: table or view does not exist");
    if (state == QLatin1String("42703")) return QStringLiteral("ORA-00904: %1: invalid identifier").arg(Quoted(NamedInMessage(message)));
    if (state == QLatin1String("42883") || state == QLatin1String("42725")) {
        // function name(types) does not exist, or is not unique
        const QString function = message.section(u' ', 1, 1).section(u'(', 0, 0);
        if (function.startsWith(QLatin1String("zepra.ora_")))   // a function of the dialect, given arguments it does not take
            return QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'")
                .arg(function.mid(qstrlen("zepra.ora_")).toUpper());
        QStringList parts = function.split(u'.');
        for (QString& part : parts) part = Quoted(part);
        return QStringLiteral("ORA-00904: %1: invalid identifier").arg(parts.join(u'.'));
    }
    if (state == QLatin1String("42702")) return QStringLiteral("ORA-00918: column ambiguously defined");
    if (state == QLatin1String("42P07") || state == QLatin1String("42710"))
        return QStringLiteral("ORA-00955: name is already used by an existing object");
    if (state == QLatin1String("42803")) return QStringLiteral("ORA-00979: not a GROUP BY expression");
    if (state == QLatin1String("42804") || state == QLatin1String("42846"))
        return QStringLiteral("ORA-00932: inconsistent datatypes");
    if (state == QLatin1String("42601")) {
        if (message.contains(QLatin1String("INSERT has more expressions"))) return QStringLiteral("ORA-00913: too many values");
        if (message.contains(QLatin1String("INSERT has more target columns"))) return QStringLiteral("ORA-00947: not enough values");
        if (message.contains(QLatin1String("at end of input"))) return QStringLiteral("ORA-00921: unexpected end of SQL command");
        return QStringLiteral("ORA-00933: SQL command not properly ended");
    }
    if (state == QLatin1String("42501")) {
        // permission denied for table x; must be owner of table x: the object refused, where the server says it
        static const QRegularExpression refused(QStringLiteral(R"re((?:permission denied for|must be owner of) (\w+) "?([^"]+)"?$)re"));
        const auto object = refused.match(message);
        return object.hasMatch() ? QStringLiteral("ORA-01031: insufficient privileges: %1 %2").arg(object.captured(1), object.captured(2).toUpper())
                                 : QStringLiteral("ORA-01031: insufficient privileges");
    }
    if (state == QLatin1String("53100")) return QStringLiteral("ORA-01653: unable to extend table: disk is full");
    return QStringLiteral("ORA-20000: %1").arg(message);
}
