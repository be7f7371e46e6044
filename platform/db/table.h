#pragma once
#include "platform/db/dataset.h"
#include "platform/db/keyset.h"
#include "platform/db/rowcache.h"

// A schema-qualified table. Opening reads the primary keys only (a keyset
// cursor, in key order); rows are fetched when asked for, so a register of a
// million rows opens without reading every row. Changes and deletions locate
// the row by its primary key alone (where-key-only); insertions send every column.
class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    QString TableName() const { return tableName_; }
    void SetTableName(const QString& name);   // "ZEPRA_FRO.LOCALIZACAO"

    // Memory the open table holds for its keys, in bytes.
    size_t KeysetBytes() const { return keys_.BytesHeld(); }

protected:
    QVector<DbColumn> OpenRows(DbConnection& connection) override;
    void CloseRows() override;
    int RowCount() const override { return keys_.Count(); }
    QVariant RowValue(int row, int column) const override;
    void RereadRows() override;
    QVector<QVariant> RowKey(int row) const override { return keys_.KeyAt(row); }
    int RowOfKey(const QVector<QVariant>& key) const override { return keys_.Find(key); }

    bool CanModify() const override { return true; }
    int WriteRow(int row, const QVector<QVariant>& values, const QVector<QVariant>& original) override;
    void RemoveRow(int row) override;

private:
    void ReadKeys(DbConnection& connection);
    void FetchBlock(int block) const;
    QVector<QVariant> KeyOf(const QVector<QVariant>& values) const;
    // "k1 = :n AND k2 = :n+1" for a key, with its binds appended.
    QString KeyCondition(const QVector<QVariant>& key, QVector<DbBind>& binds) const;
    QString ColumnList() const;

    QString tableName_;
    QVector<int> keyColumns_;   // positions among the columns, in key order
    QStringList keyNames_;      // their names, quoted
    Keyset keys_;
    mutable RowCache cache_;
};
