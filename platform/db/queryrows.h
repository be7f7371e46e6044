#pragma once
#include "platform/db/driver.h"
#include "platform/db/rowcache.h"

#include <chrono>
#include <memory>

// A query's result as it is asked for. Rows are read forward on one server
// cursor and held in blocks near the rows asked for last, so a result of a
// million rows never sits in memory. The exact row count is known once the
// cursor has reached the end or the server has counted the result: at the
// open already when the server counts it in a moment (a plain list of a
// table), otherwise when the last row or a far one is asked for.
//
// A row far from the cursor is reached in one of two ways, chosen by what a
// restart of the statement costs, as measured at the open:
// - a statement that gave its first rows quickly is counted by the server
//   and read by position (LIMIT/OFFSET skip rows on the server, several
//   times faster than stepping through them here);
// - a slower one (a sort, a sparse filter) would pay its start again at each
//   restart, so its cursor steps forward to the row instead.
// Nearer rows are always stepped to: that costs little, and rows that sort
// the same come in one order, that of one run of the statement, where a
// server's LIMIT might sort them otherwise.
class QueryRows {
public:
    using Clock = std::chrono::steady_clock;

    // Runs the statement and reads its first block; throws the server's error.
    QVector<DbColumn> Open(DbConnection& connection, const QString& sql, const QVector<DbBind>& binds);
    void Close();

    // The rows known to exist: those read so far, or every row once counted.
    int Known() const { return count_ >= 0 ? count_ : known_; }
    bool Counted() const { return count_ >= 0; }
    // Until `rows` rows are known, or all of them: read forward, or, for a
    // quick statement asked for far more rows than it holds, counted.
    void ReadTo(int rows);
    // A row below Known(). A row the server no longer gives (removed since
    // the count) is all nulls.
    const RowCache::Row& Row(int row);

    // The longest first read that still counts as a quick start, and the
    // fewest rows to skip that are worth a positioned read.
    void SetPositionedReads(Clock::duration quickStart, int skipping)
    {
        quickStart_ = quickStart;
        positionedFrom_ = qMax(1, skipping);
    }
    // What a quick statement's count may take at the open (0: not counted then).
    void SetCountAtOpen(std::chrono::milliseconds budget) { countAtOpen_ = budget; }

private:
    void Count();
    void CountAtOpen();
    QString CountStatement() const;
    // The count a cursor gives, if it gives one.
    bool TakeCount(DbCursor* cursor);
    bool Holds(int block) { return cache_.Find(block * RowCache::kBlockRows) != nullptr; }
    // Moves the cursor to `row` (or the end), reading the blocks from
    // `keepFrom` on that are not held and stepping over the others.
    void Advance(int row, int keepFrom);
    void ReadBlock();
    void Step();
    void Restart(int row);
    void Ended();

    DbConnection* connection_ = nullptr;
    QString sql_;
    QVector<DbBind> binds_;
    QVector<DbColumn> columns_;
    std::unique_ptr<DbCursor> cursor_;
    int cursorRow_ = 0;       // the row the cursor gives next
    int known_ = 0;           // rows seen so far
    int count_ = -1;          // every row; -1 until known
    bool quick_ = true;
    Clock::duration quickStart_ = std::chrono::milliseconds(20);
    int positionedFrom_ = 65536;   // stepped over in a few milliseconds
    std::chrono::milliseconds countAtOpen_{5};
    RowCache cache_;
    RowCache::Row nulls_;
};
