#include "platform/db/query.h"

#include "platform/base/exception.h"
#include "platform/db/database.h"

// ---- parameters

TParam* TParams::FindParam(const QString& name)
{
    for (TParam& param : items_)
        if (param.Name.compare(name, Qt::CaseInsensitive) == 0) return &param;
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name)
{
    TParam* param = FindParam(name);
    if (!param) throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
    return *param;
}

void TParams::AssignValues(const TParams& other)
{
    for (const TParam& source : other.items_)
        if (TParam* param = FindParam(source.Name)) param->Value = source.Value;
}

namespace {
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}
}

QStringList TParams::ParseNames(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a quoted text or identifier; a doubled quote stays inside
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            i = j + 1;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':')) {
            if (next == QLatin1Char(':') || next == QLatin1Char('=')) { i += 2; continue; }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names.append(name);
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

// ---- statement lines

void TStatementLines::Add(const QString& line)
{
    lines_.append(line);
    if (changed_) changed_();
}

void TStatementLines::Insert(int index, const QString& line)
{
    if (index < 0 || index > lines_.size()) throw EDatabaseError(QStringLiteral("Índice fora dos limites da lista (%1)").arg(index));
    lines_.insert(index, line);
    if (changed_) changed_();
}

void TStatementLines::Delete(int index)
{
    if (index < 0 || index >= lines_.size()) throw EDatabaseError(QStringLiteral("Índice fora dos limites da lista (%1)").arg(index));
    lines_.removeAt(index);
    if (changed_) changed_();
}

void TStatementLines::Clear()
{
    lines_.clear();
    if (changed_) changed_();
}

QString TStatementLines::Text() const
{
    QString text;
    for (const QString& line : lines_) text += line + QLatin1Char('\n');
    return text;
}

void TStatementLines::SetText(const QString& text)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();   // the break after the last line
    lines_ = lines;
    if (changed_) changed_();
}

// ---- the query

TQuery::TQuery(QObject* owner) : TDataSet(owner)
{
    sql_.changed_ = [this] { StatementChanged(); };
}

TQuery::~TQuery()
{
    sql_.changed_ = nullptr;
    Close();
}

// A new statement closes the query; parameters it still names keep their values.
void TQuery::StatementChanged()
{
    Close();
    TParams fresh;
    for (const QString& name : TParams::ParseNames(sql_.Text())) fresh.Add(TParam{name, QVariant()});
    fresh.AssignValues(params_);
    params_ = fresh;
}

QVector<DbBind> TQuery::Binds() const
{
    QVector<DbBind> binds;
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& param = params_[i];
        if (!param.Value.isValid()) throw EDatabaseError(QStringLiteral("Falta o valor do parâmetro '%1'").arg(param.Name));
        binds.append(DbBind{param.Name, param.Value});
    }
    return binds;
}

QVector<DbColumn> TQuery::OpenRows(DbConnection& connection) { return rows_.Open(connection, sql_.Text(), Binds()); }

void TQuery::RereadRows()
{
    const QVector<DbColumn> before = Columns();
    const QVector<DbColumn> now = OpenRows(Connection());
    if (now.size() != before.size()) throw EDatabaseError(QStringLiteral("As colunas da consulta mudaram; feche-a e abra-a de novo"));
}

qint64 TQuery::ExecSQL()
{
    const QVector<DbBind> binds = Binds();
    rowsAffected_ = FindDatabase()->Connection().Execute(sql_.Text(), binds);
    return rowsAffected_;
}
