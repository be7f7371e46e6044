#pragma once
#include <QVariant>
#include <QVector>
#include <vector>

// The primary-key values of an open table, in key order: all a table holds
// per row while open. A key of one whole-number column is kept as a plain
// qint64 (8 bytes a row); any other key as its list of values.
class Keyset {
public:
    void Clear();
    // Starts a fresh read; keys are then added in key order.
    void Reset(int keyColumns);
    void Append(const QVector<QVariant>& key);
    void AppendWhole(qint64 key);
    void Reserve(int count);

    int Count() const;
    QVector<QVariant> KeyAt(int row) const;
    int Find(const QVector<QVariant>& key) const;   // -1 when absent
    // Whether a key comes after every key held (true when none is held).
    bool IsAfterLast(const QVector<QVariant>& key) const;
    // Adds a key at its place in key order; returns its row.
    int Insert(const QVector<QVariant>& key);
    void Remove(int row);

    // Memory held for the keys, in bytes.
    size_t BytesHeld() const;

private:
    bool IsWhole(const QVector<QVariant>& key) const;
    void UseGeneral();

    int keyColumns_ = 0;
    bool whole_ = true;
    std::vector<qint64> wholeKeys_;
    std::vector<QVector<QVariant>> generalKeys_;
};
