#include "platform/db/queryrows.h"

#include "platform/base/exception.h"

#include <climits>
#include <limits>

namespace {

constexpr int kBlock = RowCache::kBlockRows;

QString Wrapped(const QString& head, const QString& sql) { return head + QStringLiteral(" FROM (\n") + sql + QLatin1Char(')'); }

// The same statement wrapped must give the same kind of values.
bool SameColumns(const QVector<DbColumn>& a, const QVector<DbColumn>& b)
{
    if (a.size() != b.size()) return false;
    for (int c = 0; c < a.size(); ++c)
        if (a[c].type != b[c].type && a[c].type != TFieldType::ftUnknown && b[c].type != TFieldType::ftUnknown) return false;
    return true;
}

}  // namespace

QVector<DbColumn> QueryRows::Open(DbConnection& connection, const QString& sql, const QVector<DbBind>& binds)
{
    Close();
    const auto start = Clock::now();
    cursor_ = connection.Select(sql, binds);
    connection_ = &connection;
    sql_ = sql;
    binds_ = binds;
    columns_ = cursor_->Columns();
    nulls_ = RowCache::Row(columns_.size());
    ReadBlock();
    quick_ = Clock::now() - start <= quickStart_;
    if (quick_ && count_ < 0 && countAtOpen_.count() > 0) CountAtOpen();
    return columns_;
}

QString QueryRows::CountStatement() const { return Wrapped(QStringLiteral("SELECT COUNT(*)"), sql_); }

bool QueryRows::TakeCount(DbCursor* cursor)
{
    qint64 rows = 0;
    if (!cursor || !cursor->Next() || !cursor->WholeNumber(0, rows)) return false;
    count_ = static_cast<int>(qMin<qint64>(rows, INT_MAX));
    return true;
}

// The first screen shows every row when the server counts them in a moment.
void QueryRows::CountAtOpen() { TakeCount(connection_->SelectWithin(CountStatement(), binds_, countAtOpen_).get()); }

void QueryRows::Close()
{
    cursor_.reset();
    connection_ = nullptr;
    sql_.clear();
    binds_.clear();
    columns_.clear();
    cache_.Clear();
    cursorRow_ = known_ = 0;
    count_ = -1;
    quick_ = true;
}

void QueryRows::ReadTo(int rows)
{
    if (count_ >= 0 || rows <= known_) return;
    if (quick_ && rows - known_ >= positionedFrom_) return Count();
    const int frontier = known_ - known_ % kBlock;
    if (!cursor_) Restart(frontier);   // a read that failed dropped it
    Advance(rows, frontier);
}

void QueryRows::Count()
{
    if (quick_) {
        try {
            if (TakeCount(connection_->Select(CountStatement(), binds_).get())) return;
        } catch (const EDatabaseError&) {
            quick_ = false;   // the server does not take the statement wrapped
        }
    }
    if (!cursor_) Restart(known_ - known_ % kBlock);
    Advance(INT_MAX, 0);
}

const RowCache::Row& QueryRows::Row(int row)
{
    if (const RowCache::Row* held = cache_.Find(row)) return *held;
    const int first = row - row % kBlock;
    const int ahead = first - cursorRow_;
    int from = first;
    if (!cursor_ || ahead < 0 || (quick_ && ahead >= positionedFrom_)) {
        // A restart brings half the blocks held before this one along, so
        // that going back from here (up from the last row, say) is served
        // without another one for a while.
        from = qMax(0, first - kBlock * (RowCache::kMaxBlocks / 2));
        Restart(from);
    }
    Advance(first + kBlock, from);
    if (const RowCache::Row* held = cache_.Find(row)) return *held;
    // gone since the count: held as nulls, not asked of the server at every paint
    cache_.Store(first / kBlock, QVector<RowCache::Row>(kBlock, nulls_));
    return nulls_;
}

// A quick statement starts again at a far row by its position; otherwise
// the statement starts from its first row, to be stepped through.
void QueryRows::Restart(int row)
{
    cursor_.reset();
    if (quick_ && row >= positionedFrom_) {
        try {
            auto cursor = connection_->Select(Wrapped(QStringLiteral("SELECT *"), sql_) +
                                                  connection_->RowLimit(std::numeric_limits<qint64>::max(), row),
                                              binds_);
            if (SameColumns(cursor->Columns(), columns_)) {
                cursor_ = std::move(cursor);
                cursorRow_ = row;
                return;
            }
        } catch (const EDatabaseError&) {
        }
        quick_ = false;   // wrapped, the statement is refused or reads otherwise
    }
    cursor_ = connection_->Select(sql_, binds_);
    cursorRow_ = 0;
}

void QueryRows::Advance(int row, int keepFrom)
{
    while (cursor_ && cursorRow_ < row) {
        if (cursorRow_ >= keepFrom && !Holds(cursorRow_ / kBlock)) {
            ReadBlock();
            continue;
        }
        for (int i = 0; i < kBlock && cursor_; ++i) Step();
    }
}

void QueryRows::Step()
{
    bool more = false;
    try {
        more = cursor_->Next();
    } catch (...) {
        cursor_.reset();
        throw;
    }
    if (!more) return Ended();
    known_ = qMax(known_, ++cursorRow_);
}

void QueryRows::ReadBlock()
{
    const int block = cursorRow_ / kBlock;
    QVector<RowCache::Row> rows;
    rows.reserve(kBlock);
    bool more = true;
    try {
        while (rows.size() < kBlock && (more = cursor_->Next())) {
            RowCache::Row values(columns_.size());
            for (int c = 0; c < values.size(); ++c) values[c] = cursor_->Value(c);
            rows.append(std::move(values));
        }
    } catch (...) {
        cursor_.reset();
        throw;
    }
    cursorRow_ += static_cast<int>(rows.size());
    known_ = qMax(known_, cursorRow_);
    if (!rows.isEmpty()) {
        rows.resize(kBlock, nulls_);   // past the end: rows never asked for
        cache_.Store(block, std::move(rows));
    }
    if (!more) Ended();
}

// The end of the result: its count, unless the server counted it before.
// Rows it counted then and no longer gives read as nulls until the query
// is opened again.
void QueryRows::Ended()
{
    cursor_.reset();
    if (count_ < 0) count_ = cursorRow_;
}
