#pragma once
#include "platform/db/field.h"

#include <QObject>
#include <QPointer>
#include <memory>

class TDatabase;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A position in a dataset that survives rereads (the row's key).
struct TBookmarkData;
using TBookmark = std::shared_ptr<TBookmarkData>;

// The dataset state machine shared by tables and queries:
// closed, browse, edit, insert.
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
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    TDataSetState State() const { return state_; }

    // Navigation. RecNo is 1-based; 0 when empty.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);

    // Editing. Edit on an empty dataset starts an insertion.
    void Insert();
    void Append();
    void Edit();
    // Bound controls write their text first; then the required fields are
    // checked in field order: the first empty one takes the focus and the post
    // fails with "Field '<display label>' must have a value".
    void Post();
    void Cancel();
    void Delete();
    void Refresh();   // rereads from the server, keeping the current row where it still exists

    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) { bookmark.reset(); }
    bool BookmarkValid(const TBookmark& bookmark) const;

    // Fields: persistent ones when any were created, otherwise one per result column.
    int FieldCount() const;
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;     // any letter case; null when absent
    TField* FieldByName(const QString& name) const;   // throws EDatabaseError "Field 'X' not found"
    void AddField(TField* field);                     // used by TField's constructor

    // Values of any row without moving the cursor (for grids): row is 0-based.
    QVariant ValueAt(int row, int fieldIndex) const;

    // The current record's values, as the field objects read and write them.
    QVariant CurrentValue(int fieldIndex) const;
    void SetCurrentValue(int fieldIndex, const QVariant& value);

signals:
    void stateChanged();                 // open, close, edit, insert, post, cancel
    void scrolled();                     // the current row changed
    void dataChanged();                  // the rows were reread or changed
    void fieldChanged(TField* field);    // one value of the current record changed
    void updateRecord();                 // just before a post: bound controls write their text

protected:
    // How tables and queries supply rows is the engine's inner design.

private:
    QString databaseName_;
    TDataSetState state_ = TDataSetState::dsInactive;
    friend class TField;
};
