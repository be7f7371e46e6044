#pragma once
#include "platform/db/dataset.h"
#include "platform/db/keyset.h"
#include "platform/db/rowcache.h"

#include <QTimer>

// A schema-qualified table. Opening counts the rows and reads the first keys
// only; the rest of the keys (a keyset cursor, in key order) are read in
// steps between events, and rows past the keys read so far are fetched by
// their position. So a register of ten million rows opens, knows its row
// count and shows its last row at once, and once every key is read holds
// 8 bytes a row. Changes and deletions locate the row by its primary key
// and the values it had when read: a row another user changed or deleted
// meanwhile is refused (ERecordOutdated); insertions send every column.
class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    QString TableName() const { return tableName_; }
    void SetTableName(const QString& name);   // "ZEPRA_FRO.LOCALIZACAO"

    // Memory the open table holds for its keys, in bytes.
    size_t KeysetBytes() const { return keys_.BytesHeld(); }

    // Keys read in each step after the open.
    int KeyReadStep() const { return keyStep_; }
    void SetKeyReadStep(int keys) { keyStep_ = qMax(1, keys); }
    // Whether keys are still being read between events.
    bool ReadingKeys() const { return keyReader_.isActive(); }

protected:
    QVector<DbColumn> OpenRows(DbConnection& connection) override;
    void CloseRows() override;
    int RowCount() const override { return rowCount_; }
    QVariant RowValue(int row, int column) const override;
    void RereadRows() override;
    QVector<QVariant> RowKey(int row) const override;
    int RowOfKey(const QVector<QVariant>& key) const override;

    bool CanModify() const override { return true; }
    int WriteRow(int row, const QVector<QVariant>& values, const QVector<QVariant>& original) override;
    void RemoveRow(int row, const QVector<QVariant>& seen) override;

private:
    void StartReading(DbConnection& connection);
    void ReadKeyStep(DbConnection& connection, int keys);
    void ReadNextKeys();
    bool AllKeysRead() const { return allKeysRead_; }
    void FetchBlock(int block) const;
    void FetchByKey(int first, int last, QVector<RowCache::Row>& rows) const;
    struct Anchor;
    void FetchByPosition(int first, int last, QVector<RowCache::Row>& rows) const;
    void FetchKeys(const Keyset& keys, QVector<RowCache::Row>& rows, int at) const;
    int PositionOf(const QVector<QVariant>& key) const;
    qint64 CountWhere(const QString& condition, const QVector<DbBind>& binds) const;
    QVector<QVariant> KeyOf(const QVector<QVariant>& values) const;
    // "k1 = :n AND k2 = :n+1" for a key, with its binds appended.
    QString KeyCondition(const QVector<QVariant>& key, QVector<DbBind>& binds) const;
    // The rows whose key comes before ("<") or after (">") a key; with
    // "<=" or ">=" as the last comparison, the key's own row too.
    QString KeyOrder(const QVector<QVariant>& key, const QString& comparison, QVector<DbBind>& binds,
                     const QString& lastComparison = QString()) const;
    // The rows after the last key read ("" when none is read yet).
    QString AfterKeysRead(QVector<DbBind>& binds) const;
    // "c = :n" for each column, "c IS NULL" where its value is null: the row still as it was read.
    QStringList AsRead(const QVector<int>& columns, const QVector<QVariant>& values, QVector<DbBind>& binds) const;
    // Nothing matched the row as it was read: says whether it changed or is gone.
    [[noreturn]] void RefuseOutdated(const QVector<QVariant>& key) const;
    QString ColumnList() const;
    QString KeyList(const QString& direction = QString()) const;

    QString tableName_;
    QVector<int> keyColumns_;   // positions among the columns, in key order
    QStringList keyNames_;      // their names, quoted
    Keyset keys_;               // the first keys, in key order
    bool allKeysRead_ = false;
    int rowCount_ = 0;          // the server's count, kept by our own writes
    int keyStep_ = 65536;
    QTimer keyReader_;
    mutable RowCache cache_;
};
