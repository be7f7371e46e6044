#include "platform/db/table.h"

#include "platform/base/exception.h"
#include "platform/db/values.h"

#include <algorithm>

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

TTable::TTable(QObject* owner) : TDataSet(owner)
{
    keyReader_.setInterval(0);
    connect(&keyReader_, &QTimer::timeout, this, &TTable::ReadNextKeys);
}

TTable::~TTable() { Close(); }

void TTable::SetTableName(const QString& name)
{
    if (Active()) throw EDatabaseError(QStringLiteral("Operação impossível com o conjunto de dados aberto"));
    tableName_ = name;
}

QString TTable::ColumnList() const
{
    QStringList names;
    for (const DbColumn& column : Columns()) names.append(Quoted(column.name));
    return names.join(QLatin1String(", "));
}

QString TTable::KeyList(const QString& direction) const
{
    QStringList names;
    for (const QString& name : keyNames_) names.append(name + direction);
    return names.join(QLatin1String(", "));
}

QVector<DbColumn> TTable::OpenRows(DbConnection& connection)
{
    if (tableName_.isEmpty()) throw EDatabaseError(QStringLiteral("Falta o nome da tabela"));
    QVector<DbColumn> columns = connection.TableColumns(tableName_);
    QVector<int> keyColumns;
    for (const QString& name : connection.PrimaryKey(tableName_)) {
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0) keyColumns.append(c);
    }
    if (keyColumns.isEmpty()) throw EDatabaseError(QStringLiteral("A tabela %1 não tem chave primária").arg(tableName_));
    keyColumns_ = keyColumns;
    for (int c : keyColumns) keyNames_.append(Quoted(columns[c].name));
    try {
        StartReading(connection);
    } catch (...) {
        CloseRows();
        throw;
    }
    return columns;
}

// The first screen's keys, and a few more.
constexpr int kFirstKeys = 256;
// What the window is given to show itself before the rest of the keys are read.
constexpr int kFirstScreenMs = 50;

// The count and the first keys: all the first screen waits for.
void TTable::StartReading(DbConnection& connection)
{
    keyReader_.stop();
    auto count = connection.Select(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableName_), {});
    qint64 rows = 0;
    if (count->Next()) count->WholeNumber(0, rows);
    keys_.Reset(static_cast<int>(keyColumns_.size()));
    keys_.Reserve(static_cast<int>(rows));
    rowCount_ = static_cast<int>(rows);
    allKeysRead_ = false;
    cache_.Clear();
    ReadKeyStep(connection, qMin(kFirstKeys, keyStep_));
    // The first screen is painted before the rest of the keys take the machine.
    if (!allKeysRead_) keyReader_.start(kFirstScreenMs);
}

// The next keys after the last one read. Each step is a statement of its
// own, so no cursor stays open between events and rows another connection
// adds or removes further on are seen when their keys come.
void TTable::ReadKeyStep(DbConnection& connection, int keys)
{
    QVector<DbBind> binds;
    const QString after = AfterKeysRead(binds);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %1").arg(KeyList(), tableName_, after) +
                        connection.RowLimit(keys, 0);
    auto cursor = connection.Select(sql, binds);
    QVector<QVariant> key(keyColumns_.size());
    qint64 whole = 0;
    int read = 0;
    for (; cursor->Next(); ++read) {
        if (key.size() == 1 && cursor->WholeNumber(0, whole)) {
            keys_.AppendWhole(whole);
            continue;
        }
        for (int i = 0; i < key.size(); ++i) key[i] = cursor->Value(i);
        keys_.Append(key);
    }
    if (read == keys) return;
    allKeysRead_ = true;
    keyReader_.stop();
    if (keys_.Count() == rowCount_) return;
    // another connection added or removed rows while the keys were read
    rowCount_ = keys_.Count();
    cache_.Clear();
    RowsRecounted();
}

void TTable::ReadNextKeys()
{
    keyReader_.setInterval(0);
    try {
        ReadKeyStep(Connection(), keyStep_);
    } catch (const std::exception&) {
        // rows past the keys read are still served by their position
        keyReader_.stop();
    }
}

QString TTable::AfterKeysRead(QVector<DbBind>& binds) const
{
    if (keys_.Count() == 0) return {};
    return QLatin1String(" WHERE ") + KeyOrder(keys_.KeyAt(keys_.Count() - 1), QStringLiteral(">"), binds);
}

void TTable::CloseRows()
{
    keyReader_.stop();
    keys_.Clear();
    cache_.Clear();
    rowCount_ = 0;
    allKeysRead_ = false;
    keyColumns_.clear();
    keyNames_.clear();
}

void TTable::RereadRows() { StartReading(Connection()); }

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

// k1 > :1 OR (k1 = :2 AND k2 > :3) ...: plain comparisons any server takes.
// With a last comparison of its own (">=", "<="), the key itself is in.
QString TTable::KeyOrder(const QVector<QVariant>& key, const QString& comparison, QVector<DbBind>& binds,
                         const QString& lastComparison) const
{
    QStringList alternatives;
    for (int i = 0; i < keyColumns_.size(); ++i) {
        const bool last = i == keyColumns_.size() - 1 && !lastComparison.isEmpty();
        QStringList terms;
        for (int j = 0; j < i; ++j) terms.append(keyNames_[j] + QLatin1String(" = ") + NextBind(binds, key[j]));
        terms.append(keyNames_[i] + QLatin1Char(' ') + (last ? lastComparison : comparison) + QLatin1Char(' ') + NextBind(binds, key[i]));
        alternatives.append(terms.join(QLatin1String(" AND ")));
    }
    return QLatin1Char('(') + alternatives.join(QLatin1String(") OR (")) + QLatin1Char(')');
}

QVector<QVariant> TTable::RowKey(int row) const
{
    if (row < keys_.Count()) return keys_.KeyAt(row);
    QVector<QVariant> key;
    for (int c : keyColumns_) key.append(RowValue(row, c));
    return key;
}

int TTable::RowOfKey(const QVector<QVariant>& key) const
{
    const int row = keys_.Find(key);
    if (row >= 0 || AllKeysRead() || !keys_.IsAfterLast(key)) return row;
    return PositionOf(key);
}

// The row a key not read yet holds, asked of the server: the keys read, and
// the rows between the last of them and this one (-1 when there is no such row).
int TTable::PositionOf(const QVector<QVariant>& key) const
{
    QVector<DbBind> binds;
    QString after = AfterKeysRead(binds);
    after = after.isEmpty() ? QStringLiteral(" WHERE ") : after + QLatin1String(" AND ");
    QVector<DbBind> sameBinds = binds;
    if (CountWhere(after + KeyCondition(key, sameBinds), sameBinds) == 0) return -1;
    const qint64 before = CountWhere(after + KeyOrder(key, QStringLiteral("<"), binds), binds);
    const qint64 row = keys_.Count() + before;
    return row < rowCount_ ? static_cast<int>(row) : -1;
}

qint64 TTable::CountWhere(const QString& condition, const QVector<DbBind>& binds) const
{
    auto cursor = Connection().Select(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(tableName_, condition), binds);
    qint64 count = 0;
    if (cursor->Next()) cursor->WholeNumber(0, count);
    return count;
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

// Rows whose keys are read come by their keys; the others by their position.
void TTable::FetchBlock(int block) const
{
    const int first = block * RowCache::kBlockRows;
    const int last = qMin(first + RowCache::kBlockRows, rowCount_);
    QVector<RowCache::Row> rows(last - first, RowCache::Row(Columns().size()));
    const int split = qBound(first, keys_.Count(), last);
    if (split > first) FetchByKey(first, split, rows);
    if (last > split) FetchByPosition(split, last, rows);
    cache_.Store(block, std::move(rows));
}

void TTable::FetchByKey(int first, int last, QVector<RowCache::Row>& rows) const
{
    Keyset keys;
    keys.Reset(static_cast<int>(keyColumns_.size()));
    for (int row = first; row < last; ++row) keys.Append(keys_.KeyAt(row));
    FetchKeys(keys, rows, first % RowCache::kBlockRows);
}

// Where rows past the keys read are counted from: a row whose key is known
// (none: counted from the first row, or back from the last).
struct TTable::Anchor {
    int row;
    QVector<QVariant> key;
};

// Rows past the keys read: their keys counted from the nearest row whose key
// is known (the last key read, a block already fetched nearby) or back from
// the end, so the last row costs no more than the first and scrolling near a
// jump costs little. Only the keys are skipped, which a server does from its
// index alone; the rows then come by their keys. A row another connection
// removed meanwhile leaves an empty row.
void TTable::FetchByPosition(int first, int last, QVector<RowCache::Row>& rows) const
{
    QVector<Anchor> anchors{{rowCount_, {}}};
    anchors.append(keys_.Count() == 0 ? Anchor{-1, {}} : Anchor{keys_.Count() - 1, keys_.KeyAt(keys_.Count() - 1)});
    for (int block : cache_.Blocks()) {
        const int start = block * RowCache::kBlockRows;
        const int end = qMin(start + RowCache::kBlockRows, rowCount_) - 1;
        for (int row : {start, end}) {
            const QVector<QVariant> key = KeyOf(cache_.Peek(row));
            if (row >= keys_.Count() && !DbValue::IsNull(key[0])) anchors.append({row, key});
        }
    }
    auto distance = [&](const Anchor& anchor) { return anchor.row < first ? first - anchor.row - 1 : anchor.row - last; };
    const Anchor anchor = *std::min_element(anchors.begin(), anchors.end(),
                                            [&](const Anchor& a, const Anchor& b) { return distance(a) < distance(b); });
    const bool backwards = anchor.row >= last;
    QVector<DbBind> binds;
    const QString where = anchor.key.isEmpty()
                              ? QString()
                              : QLatin1String(" WHERE ") + KeyOrder(anchor.key, backwards ? QStringLiteral("<") : QStringLiteral(">"), binds);
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                            .arg(KeyList(), tableName_, where, KeyList(backwards ? QStringLiteral(" DESC") : QString())) +
                        Connection().RowLimit(last - first, distance(anchor));
    auto cursor = Connection().Select(sql, binds);
    QVector<QVector<QVariant>> found;
    QVector<QVariant> key(keyColumns_.size());
    while (cursor->Next()) {
        for (int i = 0; i < key.size(); ++i) key[i] = cursor->Value(i);
        found.append(key);
    }
    if (backwards) std::reverse(found.begin(), found.end());
    Keyset keys;
    keys.Reset(static_cast<int>(keyColumns_.size()));
    for (const QVector<QVariant>& each : found) keys.Append(each);
    const int at = (backwards ? last - static_cast<int>(found.size()) : first) % RowCache::kBlockRows;
    FetchKeys(keys, rows, at);
}

// The rows of some keys that follow each other in key order, into the block
// from `at` on: the rows from the first key to the last, a short statement
// whatever the count. A row someone else added between them meanwhile is
// left out; one deleted shows its key and nothing else until the next refresh.
void TTable::FetchKeys(const Keyset& keys, QVector<RowCache::Row>& rows, int at) const
{
    if (keys.Count() == 0) return;
    for (int i = 0; i < keys.Count(); ++i) {
        const QVector<QVariant> key = keys.KeyAt(i);
        for (int k = 0; k < keyColumns_.size(); ++k) rows[at + i][keyColumns_[k]] = key[k];
    }
    QVector<DbBind> binds;
    const QString from = KeyOrder(keys.KeyAt(0), QStringLiteral(">"), binds, QStringLiteral(">="));
    const QString to = KeyOrder(keys.KeyAt(keys.Count() - 1), QStringLiteral("<"), binds, QStringLiteral("<="));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4").arg(ColumnList(), tableName_, from, to);
    auto cursor = Connection().Select(sql, binds);
    RowCache::Row values(Columns().size());
    while (cursor->Next()) {
        for (int c = 0; c < values.size(); ++c) values[c] = cursor->Value(c);
        const int i = keys.Find(KeyOf(values));
        if (i >= 0) rows[at + i] = values;
    }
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
        QVector<int> changed;
        for (int c = 0; c < values.size(); ++c)
            if (!DbValue::Same(values[c], original[c])) changed.append(c);
        if (changed.isEmpty()) return row;
        QStringList assignments;
        for (int c : changed) assignments.append(Quoted(Columns()[c].name) + QLatin1String(" = ") + NextBind(binds, values[c]));
        // Another user's change of the same column since it was read must not be overwritten.
        const QVector<QVariant> key = RowKey(row);
        const QStringList where = QStringList{KeyCondition(key, binds)} + AsRead(changed, original, binds);
        const qint64 written = connection.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                      .arg(tableName_, assignments.join(QLatin1String(", ")),
                                                           where.join(QLatin1String(" AND "))),
                                                  binds);
        if (written == 0) RefuseOutdated(key);
        cache_.Clear();
        if (RowOfKey(newKey) == row) return row;
        if (row < keys_.Count()) keys_.Remove(row);
        --rowCount_;
    }
    cache_.Clear();
    ++rowCount_;
    for (const QVariant& part : newKey)
        if (DbValue::IsNull(part)) {
            // the server chose the key: find the row by reading the keys again
            StartReading(connection);
            return row;
        }
    if (AllKeysRead() || !keys_.IsAfterLast(newKey)) return keys_.Insert(newKey);
    return PositionOf(newKey);   // its key comes in a later step
}

// A row is deleted only as it was seen: by its key and its other values,
// large objects aside, which not every server compares.
void TTable::RemoveRow(int row, const QVector<QVariant>& seen)
{
    QVector<int> compared;
    for (int c = 0; c < Columns().size(); ++c)
        if (!keyColumns_.contains(c) && Columns()[c].type != TFieldType::ftBlob) compared.append(c);
    QVector<DbBind> binds;
    const QVector<QVariant> key = KeyOf(seen);
    const QStringList where = QStringList{KeyCondition(key, binds)} + AsRead(compared, seen, binds);
    if (Connection().Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableName_, where.join(QLatin1String(" AND "))), binds) == 0)
        RefuseOutdated(key);
    if (row < keys_.Count()) keys_.Remove(row);
    --rowCount_;
    cache_.Clear();
}

QStringList TTable::AsRead(const QVector<int>& columns, const QVector<QVariant>& values, QVector<DbBind>& binds) const
{
    QStringList terms;
    for (int c : columns) {
        const QString column = Quoted(Columns()[c].name);
        terms.append(DbValue::IsNull(values[c]) ? column + QLatin1String(" IS NULL")
                                                : column + QLatin1String(" = ") + NextBind(binds, values[c]));
    }
    return terms;
}

void TTable::RefuseOutdated(const QVector<QVariant>& key) const
{
    QVector<DbBind> binds;
    const QString where = KeyCondition(key, binds);
    auto still = Connection().Select(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tableName_, where), binds);
    throw ERecordOutdated(still->Next() ? QStringLiteral("Record changed by another user.") : QStringLiteral("Record/Key deleted."));
}
