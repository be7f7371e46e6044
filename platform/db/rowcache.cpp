/*
 * Holds row blocks keyed by block number, each stamped from a shared use counter. Find refreshes a
 * block's stamp, and Store evicts the stalest block once the cache is full.
 */
#include "platform/db/rowcache.h"

const RowCache::Row* RowCache::Find(int row)
{
    // With 32-row blocks, row 70 is index 6 of block 2.
    const auto it = blocks_.find(row / kBlockRows);
    if (it == blocks_.end()) return nullptr;
    it->lastUse = ++clock_;
    return &it->rows[row % kBlockRows];
}

void RowCache::Store(int block, QVector<Row> rows)
{
    if (blocks_.size() >= kMaxBlocks && !blocks_.contains(block)) {
        auto oldest = blocks_.begin();
        for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
            if (it->lastUse < oldest->lastUse) oldest = it;
        blocks_.erase(oldest);
    }
    blocks_[block] = Block{std::move(rows), ++clock_};
}
