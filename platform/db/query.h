#pragma once
#include "platform/db/dataset.h"
#include "platform/db/queryrows.h"

#include <QStringList>

// A parameter of a query, found by name (any letter case).
class TParam {
public:
    QString Name;
    QVariant Value;   // invalid until set: opening a query with such a parameter fails
    void SetAsString(const QString& v) { Value = v; }
    void SetAsFloat(double v) { Value = v; }
    void SetAsInteger(qint64 v) { Value = v; }
    QString AsString() const { return Value.toString(); }
};

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int i) { return items_[i]; }
    const TParam& operator[](int i) const { return items_[i]; }
    TParam* FindParam(const QString& name);
    TParam& ParamByName(const QString& name);   // throws EDatabaseError "Parameter 'X' not found"
    void Assign(const TParams& other) { items_ = other.items_; }   // a copy with values
    // Puts back the values of same-named parameters of another list.
    void AssignValues(const TParams& other);
    void Clear() { items_.clear(); }
    void Add(const TParam& p) { items_.append(p); }

    // The parameter names of a statement, in order of first use, each once
    // (any letter case). Quotes and comments are skipped; "::" and ":=" are no parameters.
    static QStringList ParseNames(const QString& sql);

private:
    QVector<TParam> items_;
};

// The statement as a list of lines; changing it closes the query and
// re-reads its parameters (":name", ":1") from the text, tokens only.
class TStatementLines {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const QString& operator[](int i) const { return lines_[i]; }
    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    // The whole statement: lines joined by line breaks, with one after the last.
    QString Text() const;
    void SetText(const QString& text);
    const QStringList& Lines() const { return lines_; }

private:
    friend class TQuery;
    QStringList lines_;
    std::function<void()> changed_;
};

// A parameterised SQL query over the session's database.
class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    TStatementLines& SQL() { return sql_; }
    TParams& Params() { return params_; }
    TParam& ParamByName(const QString& name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }

    // Runs a block or a DML statement; returns the rows affected.
    qint64 ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }

    // How rows far from the server's cursor are reached (QueryRows): by
    // their position when the statement gave its first rows within
    // `quickStart` and at least `skipping` rows lie before them; otherwise
    // the cursor steps there.
    void SetPositionedReads(std::chrono::milliseconds quickStart, int skipping) { rows_.SetPositionedReads(quickStart, skipping); }
    // A quick statement is counted at the open when the server can within
    // `budget` (0: only when asked).
    void SetCountAtOpen(std::chrono::milliseconds budget) { rows_.SetCountAtOpen(budget); }

protected:
    QVector<DbColumn> OpenRows(DbConnection& connection) override;
    void CloseRows() override { rows_.Close(); }
    int RowCount() const override { return rows_.Known(); }
    QVariant RowValue(int row, int column) const override { return rows_.Row(row)[column]; }
    void FetchRows(int count) const override { rows_.ReadTo(count); }
    bool AllRowsFetched() const override { return rows_.Counted(); }
    void RereadRows() override;

private:
    void StatementChanged();
    QVector<DbBind> Binds() const;

    TStatementLines sql_;
    mutable QueryRows rows_;
    TParams params_;
    qint64 rowsAffected_ = 0;
};
