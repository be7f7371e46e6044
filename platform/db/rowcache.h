#pragma once
#include <QHash>
#include <QVariant>
#include <QVector>

// Whole rows of a table fetched in small blocks as they are shown. Only the
// most recently used blocks are kept, so scrolling through a large table
// never holds more than a few thousand rows.
class RowCache {
public:
    using Row = QVector<QVariant>;
    static constexpr int kBlockRows = 32;
    static constexpr int kMaxBlocks = 64;

    // The cached row, or null when its block is not here.
    const Row* Find(int row);
    void Store(int block, QVector<Row> rows);
    void Clear() { blocks_.clear(); }
    // The blocks held, in no order.
    QList<int> Blocks() const { return blocks_.keys(); }
    // A row of a block held, without counting it as a use.
    const Row& Peek(int row) const { return blocks_.constFind(row / kBlockRows)->rows[row % kBlockRows]; }

private:
    struct Block {
        QVector<Row> rows;
        quint64 lastUse = 0;
    };
    QHash<int, Block> blocks_;
    quint64 clock_ = 0;
};
