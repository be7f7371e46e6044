#include "platform/db/table.h"

#include "platform/base/exception.h"
#include "platform/db/values.h"

namespace {
QString Quoted(const QString& identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString NextBind(QVector<DbBind>& binds, const QVariant& value)
{
    binds.append(DbBind{QString::number(binds.size() + 1), value});
    return QLatin1Char(':') + binds.last().name;
}
}

TTable::TTable(QObject* owner) : TDataSet(owner) {}

TTable::~TTable() { Close(); }

void TTable::SetTableName(const QString& name)
{
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    tableName_ = name;
}

QString TTable::ColumnList() const
{
    QStringList names;
    for (const DbColumn& column : Columns()) names.append(Quoted(column.name));
    return names.join(QLatin1String(", "));
}

QVector<DbColumn> TTable::OpenRows(DbConnection& connection)
{
    if (tableName_.isEmpty()) throw EDatabaseError(QStringLiteral("No table name given"));
    QVector<DbColumn> columns = connection.TableColumns(tableName_);
    QVector<int> keyColumns;
    for (const QString& name : connection.PrimaryKey(tableName_)) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0) keyColumns.append(c);
    }
    if (keyColumns.isEmpty()) throw EDatabaseError(QStringLiteral("Table %1 has no primary key").arg(tableName_));
    keyColumns_ = keyColumns;
    for (int c : keyColumns) keyNames_.append(Quoted(columns[c].name));
    try {
        ReadKeys(connection);
    } catch (...) {
        CloseRows();
        throw;
    }
    return columns;
}

void TTable::ReadKeys(DbConnection& connection)
{
    const QString list = keyNames_.join(QLatin1String(", "));
    auto cursor = connection.Select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(list, tableName_), {});
    Keyset keys;
    keys.Reset(static_cast<int>(keyColumns_.size()));
    QVector<QVariant> key(keyColumns_.size());
    qint64 whole = 0;
    while (cursor->Next()) {
        if (key.size() == 1 && cursor->WholeNumber(0, whole)) {
            keys.AppendWhole(whole);
            continue;
        }
        for (int i = 0; i < key.size(); ++i) key[i] = cursor->Value(i);
        keys.Append(key);
    }
    keys_ = std::move(keys);
    cache_.Clear();
}

void TTable::CloseRows()
{
    keys_.Clear();
    cache_.Clear();
    keyColumns_.clear();
    keyNames_.clear();
}

void TTable::RereadRows() { ReadKeys(Connection()); }

QVector<QVariant> TTable::KeyOf(const QVector<QVariant>& values) const
{
    QVector<QVariant> key;
    for (int c : keyColumns_) key.append(values[c]);
    return key;
}

QString TTable::KeyCondition(const QVector<QVariant>& key, QVector<DbBind>& binds) const
{
    QStringList terms;
    for (int i = 0; i < keyColumns_.size(); ++i)
        terms.append(keyNames_[i] + QLatin1String(" = ") + NextBind(binds, key[i]));
    return terms.join(QLatin1String(" AND "));
}

QVariant TTable::RowValue(int row, int column) const
{
    const RowCache::Row* cached = cache_.Find(row);
    if (!cached) {
        FetchBlock(row / RowCache::kBlockRows);
        cached = cache_.Find(row);
    }
    return cached->at(column);
}

// Reads the rows of one block by their keys. A row someone else deleted
// meanwhile shows its key and nothing else until the next refresh.
void TTable::FetchBlock(int block) const
{
    const int first = block * RowCache::kBlockRows;
    const int last = qMin(first + RowCache::kBlockRows, keys_.Count());
    QVector<DbBind> binds;
    QStringList conditions;
    QVector<RowCache::Row> rows;
    for (int row = first; row < last; ++row) {
        const QVector<QVariant> key = keys_.KeyAt(row);
        conditions.append(QLatin1Char('(') + KeyCondition(key, binds) + QLatin1Char(')'));
        RowCache::Row placeholder(Columns().size());
        for (int i = 0; i < keyColumns_.size(); ++i) placeholder[keyColumns_[i]] = key[i];
        rows.append(placeholder);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(ColumnList(), tableName_, conditions.join(QLatin1String(" OR ")));
    auto cursor = Connection().Select(sql, binds);
    RowCache::Row values(Columns().size());
    while (cursor->Next()) {
        for (int c = 0; c < values.size(); ++c) values[c] = cursor->Value(c);
        const int row = keys_.Find(KeyOf(values));
        if (row >= first && row < last) rows[row - first] = values;
    }
    cache_.Store(block, std::move(rows));
}

int TTable::WriteRow(int row, const QVector<QVariant>& values, const QVector<QVariant>& original)
{
    DbConnection& connection = Connection();
    QVector<DbBind> binds;
    const QVector<QVariant> newKey = KeyOf(values);
    if (row < 0) {
        QStringList placeholders;
        for (const QVariant& value : values) placeholders.append(NextBind(binds, value));
        connection.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tableName_, ColumnList(), placeholders.join(QLatin1String(", "))), binds);
    } else {
        QStringList assignments, unchangedSince;
        for (int c = 0; c < values.size(); ++c) {
            if (DbValue::Same(values[c], original[c])) continue;
            const QString column = Quoted(Columns()[c].name);
            assignments.append(column + QLatin1String(" = ") + NextBind(binds, values[c]));
            // Another user's change of the same column since it was read must not be overwritten.
            unchangedSince.append(DbValue::IsNull(original[c]) ? column + QLatin1String(" IS NULL")
                                                               : column + QLatin1String(" = ") + NextBind(binds, original[c]));
        }
        if (assignments.isEmpty()) return row;
        const QString where = KeyCondition(keys_.KeyAt(row), binds);
        const qint64 changed = connection.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND %4")
                                                      .arg(tableName_, assignments.join(QLatin1String(", ")), where,
                                                           unchangedSince.join(QLatin1String(" AND "))),
                                                  binds);
        if (changed == 0) {
            QVector<DbBind> keyBinds;
            const QString key = KeyCondition(keys_.KeyAt(row), keyBinds);
            auto still = connection.Select(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tableName_, key), keyBinds);
            throw EDatabaseError(still->Next() ? QStringLiteral("Record changed by another user.") : QStringLiteral("Record/Key deleted."));
        }
        if (keys_.Find(newKey) == row) {
            cache_.Clear();
            return row;
        }
        keys_.Remove(row);
    }
    cache_.Clear();
    for (const QVariant& part : newKey)
        if (DbValue::IsNull(part)) {
            // the server chose the key: find the row by rereading the keys
            ReadKeys(connection);
            return row;
        }
    return keys_.Insert(newKey);
}

void TTable::RemoveRow(int row)
{
    QVector<DbBind> binds;
    const QString where = KeyCondition(keys_.KeyAt(row), binds);
    Connection().Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableName_, where), binds);
    keys_.Remove(row);
    cache_.Clear();
}
