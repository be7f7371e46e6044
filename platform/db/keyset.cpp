/*
 * Holds keys in a compact qint64 vector while every key is one whole number, and moves once to
 * lists of QVariant when a key of any other shape arrives; it stays that way until Reset. Keys are
 * normalized before they are stored or looked up, so Int and whole-valued Double parts become
 * qint64. Ordering ranks null, then numbers, then text, then bytes. Find uses binary search in the
 * compact form and a linear scan in the general one, and both rely on the keys being kept sorted.
 */
#include "platform/db/keyset.h"

#include "platform/db/values.h"

#include <algorithm>
#include <cmath>

namespace {
// SQLite's order for keys: null, numbers, text (by its UTF-8 bytes), blobs.
int Rank(const QVariant& v)
{
    // Rank 2 covers every type not listed, such as strings and dates, which are then compared as
    // text.
    if (DbValue::IsNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong: case QMetaType::Int: case QMetaType::Double: return 1;
    case QMetaType::QByteArray: return 3;
    default: return 2;
    }
}

int Compare(const QVariant& a, const QVariant& b)
{
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        // Two integers are compared as qint64, which keeps values above 2^53 apart; if either side
        // is a double, both are compared as doubles.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 3: return a.toByteArray().compare(b.toByteArray());
    // Text is compared by its UTF-8 bytes, so "B" sorts before "a" (0x42 < 0x61).
    default: return DbValue::ToText(a).toUtf8().compare(DbValue::ToText(b).toUtf8());
    }
}

bool KeyLess(const QVector<QVariant>& a, const QVector<QVariant>& b)
{
    // Only the common prefix is compared, so keys that agree over the shorter length are not less
    // in either direction.
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = Compare(a[i], b[i]);
        if (c != 0) return c < 0;
    }
    return false;
}

// Whole numbers come as qint64 whatever type the caller wrote them in.
QVector<QVariant> Normalized(QVector<QVariant> key)
{
    for (QVariant& part : key) {
        if (part.typeId() == QMetaType::Int) {
            part = QVariant(part.toLongLong());
        } else if (part.typeId() == QMetaType::Double) {
            const double value = part.toDouble();
            // For example, 42.0 becomes 42 and 42.5 stays a double. The 9e15 bound keeps the
            // conversion inside the range where a double holds whole numbers exactly.
            if (std::fabs(value) < 9.0e15 && value == std::trunc(value)) part = QVariant(static_cast<qint64>(value));
        }
    }
    return key;
}

bool KeySame(const QVector<QVariant>& a, const QVector<QVariant>& b)
{
    // Unlike KeyLess, sameness also requires both keys to have the same length.
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (Compare(a[i], b[i]) != 0) return false;
    return true;
}
}

void Keyset::Clear()
{
    // Swapping with an empty vector frees the capacity as well, which clear() would keep, so
    // BytesHeld drops to 0.
    std::vector<qint64>().swap(wholeKeys_);
    std::vector<QVector<QVariant>>().swap(generalKeys_);
}

void Keyset::Reset(int keyColumns)
{
    Clear();
    keyColumns_ = keyColumns;
    // Only single-column keys start out in the compact form.
    whole_ = keyColumns == 1;
}

bool Keyset::IsWhole(const QVector<QVariant>& key) const
{
    return key.size() == 1 && key[0].typeId() == QMetaType::LongLong;
}

void Keyset::UseGeneral()
{
    if (!whole_) return;
    // Each compact key becomes a one-element list in the same order, so the sorting still holds
    // after the move.
    generalKeys_.reserve(wholeKeys_.size());
    for (qint64 key : wholeKeys_) generalKeys_.push_back({QVariant(key)});
    std::vector<qint64>().swap(wholeKeys_);
    whole_ = false;
}

void Keyset::AppendWhole(qint64 key)
{
    if (whole_) wholeKeys_.push_back(key);
    else generalKeys_.push_back({QVariant(key)});
}

void Keyset::Append(const QVector<QVariant>& input)
{
    const QVector<QVariant> key = Normalized(input);
    // A single key that is not a whole number, such as text or null, moves the whole set to the
    // general form.
    if (whole_ && !IsWhole(key)) UseGeneral();
    // Appending does not compare the key with the others, so the binary search in Find is only
    // correct if callers append in order.
    if (whole_) wholeKeys_.push_back(key[0].toLongLong());
    else generalKeys_.push_back(key);
}

void Keyset::Reserve(int count)
{
    if (whole_) wholeKeys_.reserve(static_cast<size_t>(count));
    else generalKeys_.reserve(static_cast<size_t>(count));
}

bool Keyset::IsAfterLast(const QVector<QVariant>& input) const
{
    if (Count() == 0) return true;
    const QVector<QVariant> key = Normalized(input);
    // Checking only the last key is enough because the keys are kept sorted.
    return KeyLess(KeyAt(Count() - 1), key);
}

int Keyset::Count() const
{
    return static_cast<int>(whole_ ? wholeKeys_.size() : generalKeys_.size());
}

QVector<QVariant> Keyset::KeyAt(int row) const
{
    if (whole_) return {QVariant(wholeKeys_[row])};
    return generalKeys_[row];
}

int Keyset::Find(const QVector<QVariant>& input) const
{
    const QVector<QVariant> key = Normalized(input);
    if (whole_) {
        // The compact form cannot hold any other shape of key, so such a key is absent without a
        // search.
        if (!IsWhole(key)) return -1;
        const qint64 wanted = key[0].toLongLong();
        const auto it = std::lower_bound(wholeKeys_.begin(), wholeKeys_.end(), wanted);
        // For keys {3, 7, 9} and a wanted 8, lower_bound stops at 9, the values differ, and the
        // result is -1.
        return it != wholeKeys_.end() && *it == wanted ? static_cast<int>(it - wholeKeys_.begin()) : -1;
    }
    // the server's collation may differ from ours: compare every key
    for (size_t i = 0; i < generalKeys_.size(); ++i)
        if (KeySame(generalKeys_[i], key)) return static_cast<int>(i);
    return -1;
}

int Keyset::Insert(const QVector<QVariant>& input)
{
    const QVector<QVariant> key = Normalized(input);
    if (whole_ && IsWhole(key)) {
        const qint64 value = key[0].toLongLong();
        // the position first: inserting may move the keys elsewhere
        const auto row = std::lower_bound(wholeKeys_.begin(), wholeKeys_.end(), value) - wholeKeys_.begin();
        wholeKeys_.insert(wholeKeys_.begin() + row, value);
        return static_cast<int>(row);
    }
    // A key that is not whole, or a set that is already general, goes through the general form.
    UseGeneral();
    // upper_bound places a key after any equal ones: inserting [2] into [1],[2],[2] returns row 3.
    const auto row = std::upper_bound(generalKeys_.begin(), generalKeys_.end(), key, KeyLess) - generalKeys_.begin();
    generalKeys_.insert(generalKeys_.begin() + row, key);
    return static_cast<int>(row);
}

void Keyset::Remove(int row)
{
    if (whole_) wholeKeys_.erase(wholeKeys_.begin() + row);
    else generalKeys_.erase(generalKeys_.begin() + row);
}

size_t Keyset::BytesHeld() const
{
    // This counts capacity rather than size, so reserved slots are included, but the heap data
    // inside strings and byte arrays is not.
    if (whole_) return wholeKeys_.capacity() * sizeof(qint64);
    size_t bytes = generalKeys_.capacity() * sizeof(QVector<QVariant>);
    for (const auto& key : generalKeys_) bytes += key.capacity() * sizeof(QVariant);
    return bytes;
}
