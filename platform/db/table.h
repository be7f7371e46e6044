#pragma once
#include "platform/db/dataset.h"

// A schema-qualified table. Opening reads the primary keys only (a keyset
// cursor, in key order); rows are fetched when asked for, so a register of a
// million rows opens without reading every row. Changes and deletions locate
// the row by its primary key alone (where-key-only).
class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    QString TableName() const { return tableName_; }
    void SetTableName(const QString& name);   // "ZEPRA_FRO.LOCALIZACAO"

private:
    QString tableName_;
};
