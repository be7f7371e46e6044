#pragma once
#include "platform/base/exception.h"
#include "platform/db/field.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class TDatabase;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A save or delete refused because the row is no longer as it was read:
// another user changed, replaced or deleted it meanwhile.
class ERecordOutdated : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A position in a dataset that survives rereads (the row's key), and the
// row's values when it was marked.
struct TBookmarkData {
    QVector<QVariant> key;
    QVector<QVariant> values;
};
using TBookmark = std::shared_ptr<TBookmarkData>;

// The dataset state machine shared by tables and queries:
// closed, browse, edit, insert.
//
// Moving to another row, refreshing or deleting while a record is being
// edited posts it first; closing drops it.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // Where the dataset reaches the server: "Data_Base" finds the session's
    // database stored as "data_base" (any letter case).
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    TDatabase* Database() const;        // resolved at open; null while closed

    void Open();
    void Close();
    // Runs at the end of every Open, once the rows and fields are there.
    std::function<void(TDataSet* DataSet)> AfterOpen;
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // Navigation. RecNo is 1-based; 0 when empty. While a record is being
    // inserted it is counted and shown at its insertion point.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    // Every row: a query that has not read them all has them counted.
    int RecordCount() const;
    // The rows known so far, without reading more, and reading some more:
    // what a grid asks for as it shows them.
    int FetchedRecordCount() const { return ShownRowCount(); }
    bool CanFetchMore() const { return Active() && !AllRowsFetched(); }
    void FetchMore(int rows) const;
    int RecNo() const;
    void SetRecNo(int recNo);

    // Editing. Edit on an empty dataset starts an insertion.
    void Insert();
    void Append();
    void Edit();
    // Bound controls write their text first; then the required fields are
    // checked in field order: the first empty one takes the focus and the post
    // fails with "Field '<display label>' must have a value". A failed post
    // leaves the record in its edit or insert state with its values.
    // A save refused because another user changed or deleted the row
    // (ERecordOutdated) keeps the record being edited; dropping it then
    // rereads the rows, so that the server's current version is shown.
    void Post();
    // Drops the record being edited or inserted; and after a refused save
    // rereads the rows.
    void Cancel();
    // Deletes the current record, or the row a bookmark marks, by its key and
    // the values it had when it was read or marked: when another user has
    // changed, replaced or deleted it since, nothing is deleted, the rows are
    // reread and ERecordOutdated says "Record changed by another user." or
    // "Record/Key deleted.".
    void Delete();
    void Delete(const TBookmark& seen);
    void Refresh();   // rereads from the server, keeping the current row where it still exists
    // Whether the record being edited differs from the row as read, or is a new one.
    bool Modified() const;

    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) { bookmark.reset(); }
    bool BookmarkValid(const TBookmark& bookmark) const;

    // Fields: persistent ones when any were created, otherwise one per result column.
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;                  // throws EDatabaseError "List index out of bounds (N)"
    TField* FindField(const QString& name) const;     // any letter case; null when absent
    TField* FieldByName(const QString& name) const;   // throws EDatabaseError "Field 'X' not found"
    void AddField(TField* field);                     // used by TField's constructor
    void RemoveField(TField* field);                  // used by TField's destructor

    // Values of any row without moving the cursor (for grids): row is 0-based
    // over the rows as shown (RecNo() - 1 is the current one). Null outside.
    QVariant ValueAt(int row, int fieldIndex) const;
    QString TextAt(int row, int fieldIndex) const;    // as the field would show it

    // The current record's values, as the field objects read and write them.
    QVariant CurrentValue(int fieldIndex) const;
    void SetCurrentValue(int fieldIndex, const QVariant& value);

signals:
    void stateChanged();                 // open, close, edit, insert, post, cancel
    void scrolled();                     // the current row changed
    void dataChanged();                  // the rows were reread or changed
    void fieldChanged(TField* field);    // one value of the current record changed
    void updateRecord();                 // just before a post: bound controls write their text
    void focusRequested(TField* field);  // a field asked its bound control to take the focus

protected:
    // How a dataset gets its rows. Rows are 0-based and counted without the
    // record being inserted; a row holds one value per column.

    // Opens the rows and returns their columns.
    virtual QVector<DbColumn> OpenRows(DbConnection& connection) = 0;
    virtual void CloseRows() = 0;
    virtual int RowCount() const = 0;
    virtual QVariant RowValue(int row, int column) const = 0;
    // Datasets that read their rows as they are asked for (queries): makes
    // up to `count` rows known in all, by reading them or by counting every
    // row; RowCount() counts the rows known, and every row once
    // AllRowsFetched().
    virtual void FetchRows(int count) const {}
    virtual bool AllRowsFetched() const { return true; }
    // Rereads every row; the caller finds its row again by key.
    virtual void RereadRows() = 0;
    // A row's identity for bookmarks and refreshes, and the row holding it (-1 when gone).
    virtual QVector<QVariant> RowKey(int row) const;
    virtual int RowOfKey(const QVector<QVariant>& key) const;

    // Writing, for datasets that allow it.
    virtual bool CanModify() const { return false; }
    // Stores a posted record (row -1: a new one); returns the row it now occupies.
    virtual int WriteRow(int row, const QVector<QVariant>& values, const QVector<QVariant>& original);
    // Deletes a row that still holds the values seen.
    virtual void RemoveRow(int row, const QVector<QVariant>& seen);

    // The row count changed without a move of ours (rows another connection
    // added or removed came to light): the current row stays in range.
    void RowsRecounted();

    // The connection of the database the dataset is open on.
    DbConnection& Connection() const;
    // The session's database of that name (throws when there is none).
    TDatabase* FindDatabase() const;
    const QVector<DbColumn>& Columns() const { return columns_; }

private:
    void CheckActive() const;
    void CheckBrowseMode();             // posts a record being edited
    void BindFields();
    void DropDynamicFields();
    void SetState(TDataSetState state);
    void StartInsert(int row);
    void MoveTo(int row);               // current row, bof/eof untouched
    void DiscardRecord();
    // After a refusal: rereads the rows now, or once the record being edited is dropped.
    void RereadOutdated();
    int ShownRowCount() const;
    QVariant ShownValue(int shownRow, int column) const;
    TField* CheckedField(int index) const;

    QString databaseName_;
    QPointer<TDatabase> database_;
    TDataSetState state_ = TDataSetState::dsInactive;
    QVector<DbColumn> columns_;
    QList<TField*> fields_;
    QVector<int> fieldColumn_;          // column of each field while open
    bool creatingFields_ = false;

    int current_ = -1;                  // current row; -1 when empty
    bool bof_ = true;
    bool eof_ = true;
    QVector<QVariant> record_;          // the record being edited or inserted
    QVector<QVariant> original_;        // its values when the edit started
    int insertRow_ = -1;                // where the inserted record is shown
    bool rereadOnCancel_ = false;       // a save was refused: the rows as read are outdated
    friend class TField;
};
