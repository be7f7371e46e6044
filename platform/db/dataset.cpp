/*
 * Implements the dataset state machine over rows that derived classes supply through OpenRows,
 * RowValue, FetchRows and the other protected hooks. Open resolves the database by name, opens the
 * rows and binds each field to a column index in fieldColumn_, and every value access goes through
 * that index. The cursor is current_ with the bof_ and eof_ flags. An edit or insert works on a
 * copy in record_, with the row's starting values in original_; the copy is shown over the stored
 * rows until Post hands it to WriteRow or Cancel drops it. Navigation, refreshes and bookmark
 * jumps first post a pending record.
 */
#include "platform/db/dataset.h"

#include "platform/base/exception.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

#include <climits>

namespace {
[[noreturn]] void Fail(const QString& message) { throw EDatabaseError(message); }
}

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    // Rows are closed by the derived destructors; here only the links go.
    if (database_) database_->DetachDataSet(this);
    // Works on a copy and empties fields_ first, because deleting a dynamic field unregisters it
    // through RemoveField; persistent fields stay alive but lose their link to this dataset.
    const QList<TField*> fields = fields_;
    fields_.clear();
    for (TField* field : fields) {
        field->dataset_ = nullptr;
        if (field->dynamic_) delete field;
    }
}

void TDataSet::SetDatabaseName(const QString& name)
{
    if (Active()) Fail(QStringLiteral("Operação impossível com o conjunto de dados aberto"));
    databaseName_ = name;
}

TDatabase* TDataSet::Database() const { return database_; }

TDatabase* TDataSet::FindDatabase() const
{
    TDatabase* database = Session()->FindDatabase(databaseName_);
    if (!database) Fail(QStringLiteral("Banco de dados '%1' não encontrado").arg(databaseName_));
    return database;
}

DbConnection& TDataSet::Connection() const
{
    if (!database_) Fail(QStringLiteral("Operação impossível com o conjunto de dados fechado"));
    return database_->Connection();
}

// ---- opening and closing

void TDataSet::Open()
{
    if (Active()) return;
    TDatabase* database = FindDatabase();
    // Asking the database for its connection logs it in when it is not yet connected.
    columns_ = OpenRows(database->Connection());
    try {
        BindFields();
    } catch (...) {
        CloseRows();
        columns_.clear();
        throw;
    }
    database_ = database;
    database->AttachDataSet(this);
    current_ = RowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = current_ < 0;
    SetState(TDataSetState::dsBrowse);
    emit dataChanged();
    emit scrolled();
    if (AfterOpen) AfterOpen(this);
}

void TDataSet::Close()
{
    if (!Active()) return;
    DiscardRecord();
    rereadOnCancel_ = false;
    CloseRows();
    DropDynamicFields();
    fieldColumn_.clear();
    columns_.clear();
    if (database_) database_->DetachDataSet(this);
    database_ = nullptr;
    current_ = -1;
    bof_ = eof_ = true;
    SetState(TDataSetState::dsInactive);
    emit dataChanged();
}

void TDataSet::BindFields()
{
    // The first column whose name matches in any letter case wins, so with two columns named ID a
    // persistent field ID always reads the first one.
    auto columnOf = [this](const QString& name) {
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_[c].name.compare(name, Qt::CaseInsensitive) == 0) return c;
        return -1;
    };
    fieldColumn_.clear();
    if (fields_.isEmpty()) {
        // Each new field registers itself through AddField in its constructor; creatingFields_
        // exempts these fields from AddField's open-dataset check.
        creatingFields_ = true;
        for (const DbColumn& column : columns_) {
            auto* field = new TField(this, column.name, column.type, this);
            field->dynamic_ = true;
            field->SetSize(column.size);
        }
        creatingFields_ = false;
        // Fields made from the result stand for its columns in order, even where two share a name.
        for (int c = 0; c < columns_.size(); ++c) fieldColumn_.append(c);
        return;
    }
    for (TField* field : fields_) {
        const int column = columnOf(field->FieldName());
        // A persistent field with no matching column fails the Open; the exception reaches Open's
        // handler, which closes the rows.
        if (column < 0) {
            fieldColumn_.clear();
            DropDynamicFields();
            Fail(QStringLiteral("Campo '%1' não encontrado").arg(field->FieldName()));
        }
        fieldColumn_.append(column);
    }
}

void TDataSet::DropDynamicFields()
{
    const QList<TField*> fields = fields_;
    for (TField* field : fields)
        if (field->dynamic_) delete field;   // unregisters itself
}

void TDataSet::SetState(TDataSetState state)
{
    if (state_ == state) return;
    state_ = state;
    emit stateChanged();
}

void TDataSet::CheckActive() const
{
    if (!Active()) Fail(QStringLiteral("Operação impossível com o conjunto de dados fechado"));
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Post();
}

// ---- navigation

void TDataSet::MoveTo(int row)
{
    const int count = RowCount();
    // With 5 rows, 9 becomes 4 and -3 becomes 0; with no rows the cursor goes to -1. scrolled is
    // emitted only when the row actually changes.
    const int target = count == 0 ? -1 : qBound(0, row, count - 1);
    if (target == current_) return;
    current_ = target;
    emit scrolled();
}

void TDataSet::First()
{
    CheckBrowseMode();
    MoveTo(0);
    bof_ = true;
    eof_ = RowCount() == 0;
}

void TDataSet::Last()
{
    CheckBrowseMode();
    // All rows are read first, so a query reaches its true last row rather than the last one
    // fetched so far.
    FetchRows(INT_MAX);
    MoveTo(RowCount() - 1);
    eof_ = true;
    bof_ = RowCount() == 0;
}

void TDataSet::Next()
{
    CheckBrowseMode();
    // Makes the row after the current one known: on row 3, five rows (0 to 4) must be fetched. At
    // the last row the cursor stays put and only eof is set.
    FetchRows(current_ + 2);
    if (current_ + 1 < RowCount()) {
        MoveTo(current_ + 1);
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (current_ > 0) {
        MoveTo(current_ - 1);
        eof_ = false;
    } else {
        bof_ = true;
    }
}

bool TDataSet::Eof() const { return !Active() || (state_ != TDataSetState::dsInsert && eof_); }
bool TDataSet::Bof() const { return !Active() || (state_ != TDataSetState::dsInsert && bof_); }
bool TDataSet::IsEmpty() const { return ShownRowCount() == 0; }
int TDataSet::RecordCount() const
{
    if (Active()) FetchRows(INT_MAX);
    return ShownRowCount();
}

void TDataSet::FetchMore(int rows) const
{
    if (Active()) FetchRows(RowCount() + rows);
}

int TDataSet::ShownRowCount() const
{
    if (!Active()) return 0;
    return RowCount() + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

int TDataSet::RecNo() const
{
    if (!Active()) return 0;
    if (state_ == TDataSetState::dsInsert) return insertRow_ + 1;
    return current_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // Fetches up to the requested row, then clamps: recNo 0 lands on the first row. Both flags
    // become false unless the dataset is empty.
    FetchRows(recNo);
    MoveTo(recNo - 1);
    bof_ = eof_ = RowCount() == 0;
}

// ---- editing

void TDataSet::StartInsert(int row)
{
    CheckBrowseMode();
    if (!CanModify()) Fail(QStringLiteral("Um conjunto de dados somente para leitura não pode ser alterado"));
    record_ = QVector<QVariant>(columns_.size());
    original_ = record_;
    insertRow_ = row;
    SetState(TDataSetState::dsInsert);
    emit dataChanged();
    emit scrolled();
}

// Insert shows the new record at the current row, or at 0 when there is none; Append places it
// after the rows known so far.
void TDataSet::Insert() { StartInsert(qMax(current_, 0)); }
void TDataSet::Append() { StartInsert(RowCount()); }

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    if (RowCount() == 0) {
        Insert();
        return;
    }
    if (!CanModify()) Fail(QStringLiteral("Um conjunto de dados somente para leitura não pode ser alterado"));
    record_.resize(columns_.size());
    // The edit copy takes every column of the current row, not only the bound ones, so WriteRow
    // gets both the new values and the whole row as read.
    for (int c = 0; c < columns_.size(); ++c) record_[c] = RowValue(current_, c);
    original_ = record_;
    SetState(TDataSetState::dsEdit);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        Fail(QStringLiteral("O conjunto de dados não está em edição nem em inclusão"));
    emit updateRecord();
    for (int i = 0; i < fields_.size(); ++i) {
        TField* field = fields_[i];
        // fieldColumn_ maps each field's index to its column in record_. The first failing field,
        // in fields_ order, stops the post before anything is written.
        if (field->Required() && DbValue::IsBlank(record_[fieldColumn_[i]])) {
            field->FocusControl();
            Fail(QStringLiteral("Field '%1' must have a value").arg(field->DisplayLabel()));
        }
    }
    const bool inserting = state_ == TDataSetState::dsInsert;
    int row = -1;
    try {
        // Row -1 asks WriteRow to store a new record. A refusal as outdated leaves the state and
        // record_ as they were and marks the rows for rereading on Cancel.
        row = WriteRow(inserting ? -1 : current_, record_, original_);
    } catch (const ERecordOutdated&) {
        rereadOnCancel_ = true;
        throw;
    }
    rereadOnCancel_ = false;
    record_.clear();
    original_.clear();
    insertRow_ = -1;
    // The cursor moves to the row WriteRow reports, clamped into range, so the posted record stays
    // current.
    current_ = RowCount() == 0 ? -1 : qBound(0, row, RowCount() - 1);
    bof_ = eof_ = current_ < 0;
    SetState(TDataSetState::dsBrowse);
    emit dataChanged();
    emit scrolled();
}

void TDataSet::DiscardRecord()
{
    record_.clear();
    original_.clear();
    insertRow_ = -1;
}

void TDataSet::Cancel()
{
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    const bool inserting = state_ == TDataSetState::dsInsert;
    DiscardRecord();
    SetState(TDataSetState::dsBrowse);
    emit dataChanged();
    if (inserting) emit scrolled();
    if (rereadOnCancel_) {
        // Refresh runs after the state is back to browse, so its CheckBrowseMode has nothing to
        // post.
        rereadOnCancel_ = false;
        Refresh();
    }
}

bool TDataSet::Modified() const
{
    if (state_ == TDataSetState::dsInsert) return true;
    if (state_ != TDataSetState::dsEdit) return false;
    for (int c = 0; c < record_.size(); ++c)
        if (!DbValue::Same(record_[c], original_[c])) return true;
    return false;
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (RowCount() == 0) Fail(QStringLiteral("Operação impossível com o conjunto de dados vazio"));
    // The bookmark carries the current row's key and the values now read; RemoveRow gets those
    // values as the ones seen.
    Delete(GetBookmark());
}

void TDataSet::Delete(const TBookmark& seen)
{
    CheckActive();
    if (!seen) Fail(QStringLiteral("Registro não encontrado"));
    if (state_ == TDataSetState::dsInsert) Cancel();
    const int row = RowOfKey(seen->key);
    // gone from the rows already: a reread since it was marked found it no more
    if (row < 0) throw ERecordOutdated(QStringLiteral("Record/Key deleted."));
    try {
        RemoveRow(row, seen->values);
    } catch (const ERecordOutdated&) {
        // The rows are reread, or marked for rereading while an edit is open, before the
        // ERecordOutdated is passed on.
        RereadOutdated();
        throw;
    }
    if (state_ == TDataSetState::dsEdit && row == current_) {
        DiscardRecord();
        SetState(TDataSetState::dsBrowse);
    }
    // Rows after the deleted one shift up. With 10 rows and current 5, deleting row 2 gives
    // current 4; deleting row 9 while on it clamps to the new last row, 8.
    if (row < current_) --current_;
    const int count = RowCount();
    current_ = count == 0 ? -1 : qMin(current_, count - 1);
    bof_ = false;
    eof_ = count == 0;
    emit dataChanged();
    emit scrolled();
}

// The refusal is what the user must hear: a server that cannot be reread
// now says so at the next action.
void TDataSet::RereadOutdated()
{
    // With an edit or insert open, the reread waits for Cancel, because Refresh would first try to
    // post the record.
    if (state_ != TDataSetState::dsBrowse) {
        rereadOnCancel_ = true;
        return;
    }
    try {
        Refresh();
    } catch (const std::exception&) {
    }
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    // The current row's key is taken before the reread; afterwards the row is found by that key,
    // and when it is gone the old position is kept, clamped into the new count.
    const QVector<QVariant> key = current_ >= 0 ? RowKey(current_) : QVector<QVariant>();
    const int before = current_;
    RereadRows();
    const int found = key.isEmpty() ? -1 : RowOfKey(key);
    const int count = RowCount();
    current_ = count == 0 ? -1 : qBound(0, found >= 0 ? found : before, count - 1);
    bof_ = eof_ = count == 0;
    emit dataChanged();
    emit scrolled();
}

void TDataSet::RowsRecounted()
{
    const int count = RowCount();
    current_ = count == 0 ? -1 : qBound(0, current_, count - 1);
    if (count == 0) bof_ = eof_ = true;
    emit dataChanged();
    emit scrolled();
}

// ---- bookmarks

QVector<QVariant> TDataSet::RowKey(int row) const { return {QVariant(row)}; }

int TDataSet::RowOfKey(const QVector<QVariant>& key) const
{
    if (key.size() != 1) return -1;
    const int row = key[0].toInt();
    // Fetching row + 1 rows makes a query read far enough to tell whether the row exists.
    FetchRows(row + 1);
    return row >= 0 && row < RowCount() ? row : -1;
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || current_ < 0) return nullptr;
    // This snapshot of the values is what Delete later hands to RemoveRow as the row seen.
    QVector<QVariant> values(columns_.size());
    for (int c = 0; c < values.size(); ++c) values[c] = RowValue(current_, c);
    return std::make_shared<TBookmarkData>(TBookmarkData{RowKey(current_), values});
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    return bookmark && Active() && RowOfKey(bookmark->key) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    CheckBrowseMode();
    if (!bookmark) return;
    const int row = RowOfKey(bookmark->key);
    if (row < 0) Fail(QStringLiteral("Registro não encontrado"));
    MoveTo(row);
    bof_ = eof_ = false;
}

// ---- writing (tables)

int TDataSet::WriteRow(int, const QVector<QVariant>&, const QVector<QVariant>&)
{
    Fail(QStringLiteral("Um conjunto de dados somente para leitura não pode ser alterado"));
}

void TDataSet::RemoveRow(int, const QVector<QVariant>&) { Fail(QStringLiteral("Um conjunto de dados somente para leitura não pode ser alterado")); }

// ---- fields and values

TField* TDataSet::CheckedField(int index) const
{
    if (index < 0 || index >= fields_.size()) Fail(QStringLiteral("Índice fora dos limites da lista (%1)").arg(index));
    return fields_[index];
}

TField* TDataSet::Fields(int index) const { return CheckedField(index); }

TField* TDataSet::FindField(const QString& name) const
{
    for (TField* field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field) Fail(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return field;
}

void TDataSet::AddField(TField* field)
{
    if (Active() && !creatingFields_) Fail(QStringLiteral("Operação impossível com o conjunto de dados aberto"));
    fields_.append(field);
}

void TDataSet::RemoveField(TField* field)
{
    const int index = static_cast<int>(fields_.indexOf(field));
    if (index < 0) return;
    fields_.removeAt(index);
    if (index < fieldColumn_.size()) fieldColumn_.removeAt(index);
}

QVariant TDataSet::ShownValue(int shownRow, int column) const
{
    if (state_ == TDataSetState::dsInsert) {
        // Shown rows include the record being inserted: with insertRow_ 2, shown row 2 is record_
        // and shown row 3 reads stored row 2.
        if (shownRow == insertRow_) return record_[column];
        if (shownRow > insertRow_) --shownRow;
    } else if (state_ == TDataSetState::dsEdit && shownRow == current_) {
        return record_[column];
    }
    return RowValue(shownRow, column);
}

QVariant TDataSet::ValueAt(int row, int fieldIndex) const
{
    TField* field = CheckedField(fieldIndex);
    if (row < 0 || row >= ShownRowCount()) return {};
    return field->Converted(ShownValue(row, fieldColumn_[fieldIndex]));
}

QString TDataSet::TextAt(int row, int fieldIndex) const
{
    TField* field = CheckedField(fieldIndex);
    if (row < 0 || row >= ShownRowCount()) return {};
    return field->TextOf(ShownValue(row, fieldColumn_[fieldIndex]));
}

QVariant TDataSet::CurrentValue(int fieldIndex) const
{
    CheckedField(fieldIndex);
    CheckActive();
    const int column = fieldColumn_[fieldIndex];
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return record_[column];
    return current_ < 0 ? QVariant() : RowValue(current_, column);
}

void TDataSet::SetCurrentValue(int fieldIndex, const QVariant& value)
{
    TField* field = CheckedField(fieldIndex);
    CheckActive();
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        Fail(QStringLiteral("O conjunto de dados não está em edição nem em inclusão"));
    QVariant& slot = record_[fieldColumn_[fieldIndex]];
    // An equal value of the same type changes nothing and emits no fieldChanged; the same value
    // under another type is still stored.
    if (DbValue::Same(slot, value) && slot.typeId() == value.typeId()) return;
    slot = value;
    emit fieldChanged(field);
}
