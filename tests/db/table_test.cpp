/*
 * Exercises TTable against a temporary embedded server. Each test opens the LOCALIZACAO table
 * through the fixture's five persistent fields and drives it through moves, edits, inserts, posts,
 * deletes and refreshes. It then checks both what the table shows and the rows read straight from
 * the server through TestServer. Every test starts with a closed table over an emptied register
 * and fills it with AddLocations or raw SQL before Open. Changes made with server.Exec between
 * table calls stand for another user working on the same rows.
 */
#include "platform/base/exception.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "tests/db/testserver.h"

#include <QSignalSpy>

namespace {
// The register's table, with its five persistent fields as the list window makes them.
class TableTest : public DbTest {
protected:
    // Builds the persistent fields in column order, so CODIGO_LOCALIZACAO is field 0 and DESCRICAO
    // field 1; the tests read grid cells with TextAt/ValueAt by these indexes. Only codigo gets an
    // explicit display width, so descricao's width is left to follow from its size.
    TableTest()
    {
        // The name is written "Data_Base" while DbTest registers "data_base"; every Open in these
        // tests relies on the lookup matching the two.
        table.SetDatabaseName(QStringLiteral("Data_Base"));
        table.SetTableName(QStringLiteral("ZEPRA_FRO.LOCALIZACAO"));
        codigo = new TField(&table, QStringLiteral("CODIGO_LOCALIZACAO"), TFieldType::ftFloat, &table);
        codigo->SetRequired(true);
        codigo->SetDisplayLabel(QStringLiteral("Código"));
        codigo->SetDisplayWidth(7);
        descricao = new TField(&table, QStringLiteral("DESCRICAO"), TFieldType::ftString, &table);
        descricao->SetRequired(true);
        descricao->SetSize(30);
        descricao->SetDisplayLabel(QStringLiteral("Localização"));
        // These three get neither a required flag nor a label; AddLocations fills them with 0, 1,
        // 0, and the conflict tests below compare against those values.
        for (const char* name : {"PERMITE_MONTAGEM_PNEU", "SOLICITA_MOTIVO_RETIRADA", "EMITE_RELATORIO_GERENCIAL"})
            new TField(&table, QString::fromUtf8(name), TFieldType::ftFloat, &table);
    }

    // Reads one column of the row with the given code straight from the server, bypassing the
    // table. An invalid QVariant means the row is missing or the column is NULL. The column name
    // goes into the SQL unquoted, so it must be a plain column name.
    QVariant OnServer(const QString& column, qint64 codigo)
    {
        return server.Scalar(QStringLiteral("SELECT %1 FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = %2").arg(column).arg(codigo));
    }
    qint64 ServerCount() { return server.Scalar(QStringLiteral("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO")).toLongLong(); }

    // Returns the EDatabaseError message of a failed Post, or an empty string when Post succeeds.
    // A test can then compare the text and go on with the same edit. Exceptions of other types
    // propagate.
    QString PostError()
    {
        try {
            table.Post();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return {};
    }

    TTable table;
    // Made with new and handed to the table; the fixture keeps the pointers only to reach the
    // fields and never deletes them.
    TField* codigo;
    TField* descricao;
};
}

// Rows inserted as 30, 10, 20 come back as A, B, C, so the open orders by key. The added
// OBSERVACAO column gets no field, because only persistent fields are used.
TEST_F(TableTest, OpensInKeyOrderWithOnlyItsPersistentFields)
{
    server.Exec(QStringLiteral("ALTER TABLE ZEPRA_FRO.LOCALIZACAO ADD COLUMN OBSERVACAO VARCHAR2(10)"));
    server.Exec(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (30, 'C'), (10, 'A'), (20, 'B')"));
    table.Open();
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.FieldCount(), 5);
    // FindField gives null for a column without a field, and FieldByName matches "descricao" to
    // DESCRICAO whatever the case.
    EXPECT_EQ(table.FindField(QStringLiteral("observacao")), nullptr);
    EXPECT_EQ(table.FieldByName(QStringLiteral("descricao")), descricao);
    EXPECT_EQ(descricao->Index(), 1);
    EXPECT_EQ(codigo->DisplayWidth(), 7);
    // 30 comes from SetSize(30), since no display width was set on descricao.
    EXPECT_EQ(descricao->DisplayWidth(), 30);

    QStringList seen;
    // Eof turns true only after Next passes the last row, yet RecNo stays 3 there, on the last
    // row.
    for (table.First(); !table.Eof(); table.Next()) seen << descricao->AsString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(table.RecNo(), 3);
    table.Prior();
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_FALSE(table.Bof());
    // RecNo counts from 1, so record 1 is code 10.
    table.SetRecNo(1);
    EXPECT_EQ(codigo->AsInteger(), 10);
    EXPECT_EQ(codigo->AsString(), QStringLiteral("10"));
    table.Close();
    EXPECT_EQ(table.FieldCount(), 5);   // persistent fields outlive the open
}

// A persistent field naming a missing column makes Open throw and leaves the table closed rather
// than half open.
TEST_F(TableTest, APersistentFieldTheTableLacksFailsTheOpen)
{
    new TField(&table, QStringLiteral("NAO_EXISTE"), TFieldType::ftString, &table);
    EXPECT_THROW(table.Open(), EDatabaseError);
    EXPECT_FALSE(table.Active());
}

// AddLocations(100) gives codes 10 to 1000. ValueAt takes a 0-based row and a field index, so row
// 99 is "Local 100" and row 40 is code 410. Row 100 is past the end and yields an invalid value.
// None of these reads moves the cursor or emits scrolled.
TEST_F(TableTest, ValueAtReadsAnyRowWithoutMovingAndFetchesRowsLazily)
{
    server.AddLocations(100);
    table.Open();
    // The spy is made after Open, so it only counts scrolls caused by the reads below.
    QSignalSpy scrolled(&table, &TDataSet::scrolled);
    EXPECT_EQ(table.RecordCount(), 100);
    EXPECT_EQ(table.ValueAt(99, 1).toString(), QStringLiteral("Local 100"));
    EXPECT_EQ(table.ValueAt(40, 0).toDouble(), 410.0);
    EXPECT_EQ(table.TextAt(40, 0), QStringLiteral("410"));
    EXPECT_FALSE(table.ValueAt(100, 0).isValid());
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(scrolled.count(), 0);

    // a row another user changed after the open is read as it is when fetched
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'mudou' WHERE CODIGO_LOCALIZACAO = 700"));
    // Row 69 holds code 700. The expected "mudou" shows that the row had not been fetched yet, so
    // the open did not read all 100 rows.
    EXPECT_EQ(table.ValueAt(69, 1).toString(), QStringLiteral("mudou"));
}

// Required fields are checked in field order. The first empty one names the error by its display
// label and emits focusRequested on the table (with the field) and on the field. The insert and
// its values stay in place.
TEST_F(TableTest, PostChecksRequiredFieldsInFieldOrderAndKeepsTheRecord)
{
    table.Open();
    QSignalSpy focus(&table, &TDataSet::focusRequested);
    QSignalSpy fieldFocus(descricao, &TField::focusRequested);
    table.Insert();
    codigo->SetAsInteger(5);
    EXPECT_EQ(PostError(), QStringLiteral("Field 'Localização' must have a value"));
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0).value<TField*>(), descricao);
    EXPECT_EQ(fieldFocus.count(), 1);
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_EQ(codigo->AsInteger(), 5);

    // Now both fields are empty and codigo comes first in field order, so its label is reported;
    // nothing has reached the server.
    codigo->Clear();
    descricao->SetAsString(QString());   // empty text is no value
    EXPECT_EQ(PostError(), QStringLiteral("Field 'Código' must have a value"));
    EXPECT_EQ(focus.count(), 2);
    EXPECT_EQ(focus.at(1).at(0).value<TField*>(), codigo);
    EXPECT_EQ(ServerCount(), 0);
}

// updateRecord is emitted inside Post before the values are checked or written. The handler stands
// in for bound controls copying their text into the fields.
TEST_F(TableTest, BoundControlsWriteTheirTextBeforeThePost)
{
    server.AddLocations(1);
    table.Open();
    table.Edit();
    QString typedCode = QStringLiteral("1O");   // a letter O for a zero
    QObject::connect(&table, &TDataSet::updateRecord, [&] {
        descricao->SetAsString(QStringLiteral("digitado"));
        // typedCode is captured by reference, so the second Post sends the corrected "10".
        codigo->SetAsString(typedCode);
    });
    // The conversion error thrown from the handler aborts the whole Post. The state stays dsEdit
    // and the server keeps "Local 1", even though descricao was set first.
    EXPECT_EQ(PostError(), QStringLiteral("'1O' não é um número válido"));
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("Local 1"));

    typedCode = QStringLiteral("10");
    table.Post();
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("digitado"));
}

// With codes 10 to 50, SetRecNo(2) puts the cursor on 20. Insert opens a blank row at index 1,
// making 6 rows and pushing "Local 2" to index 2. Posting code 35 sorts it as 10, 20, 30, 35, 40,
// 50, so RecNo becomes 4.
TEST_F(TableTest, InsertedRowTakesItsKeyPlaceAndKeepsTheCursor)
{
    server.AddLocations(5);   // 10 .. 50
    table.Open();
    table.SetRecNo(2);
    table.Insert();
    EXPECT_EQ(table.RecordCount(), 6);
    EXPECT_EQ(table.RecNo(), 2);                       // shown where it was started
    EXPECT_FALSE(table.ValueAt(1, 1).isValid());
    EXPECT_EQ(table.ValueAt(2, 1).toString(), QStringLiteral("Local 2"));
    codigo->SetAsInteger(35);
    descricao->SetAsString(QStringLiteral("Borracharia"));
    table.Post();
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(codigo->AsInteger(), 35);
    EXPECT_EQ(descricao->AsString(), QStringLiteral("Borracharia"));
    // every column is sent; the yes/no ones nobody touched stay empty
    EXPECT_FALSE(OnServer(QStringLiteral("PERMITE_MONTAGEM_PNEU"), 35).isValid());
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 35).toString(), QStringLiteral("Borracharia"));

    // Append followed by a Post with code 5 puts the row first, RecNo 1, by key order.
    table.Append();
    codigo->SetAsString(QStringLiteral("5"));
    descricao->SetAsString(QStringLiteral("Primeiro"));
    table.Post();
    EXPECT_EQ(table.RecNo(), 1);
}

// The post writes only the column this edit touched. The other user's changes to
// SOLICITA_MOTIVO_RETIRADA and DESCRICAO in the same row survive.
TEST_F(TableTest, UpdatesAndDeletesLocateTheRowByItsKeyOnly)
{
    server.AddLocations(3);
    table.Open();
    table.SetRecNo(2);
    table.Edit();
    // meanwhile another user changes another column of the same row
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET SOLICITA_MOTIVO_RETIRADA = 0, DESCRICAO = 'outro' WHERE CODIGO_LOCALIZACAO = 20"));
    table.FieldByName(QStringLiteral("PERMITE_MONTAGEM_PNEU"))->SetAsInteger(1);
    table.Post();
    EXPECT_EQ(OnServer(QStringLiteral("PERMITE_MONTAGEM_PNEU"), 20).toLongLong(), 1);
    EXPECT_EQ(OnServer(QStringLiteral("SOLICITA_MOTIVO_RETIRADA"), 20).toLongLong(), 0);   // not overwritten
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 20).toString(), QStringLiteral("outro"));

    // Deleting 20 out of 10, 20, 30 leaves two rows on the server and in the table, with the
    // cursor on the row that followed, 30.
    table.Delete();
    EXPECT_EQ(ServerCount(), 2);
    EXPECT_FALSE(OnServer(QStringLiteral("DESCRICAO"), 20).isValid());
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(codigo->AsInteger(), 30);   // the next row
}

// Posting code 25 for row 10 removes key 10 on the server and leaves rows 20, 25, 30, so the
// edited row is now at RecNo 2.
TEST_F(TableTest, ChangingTheKeyMovesTheRow)
{
    server.AddLocations(3);
    table.Open();
    table.Edit();   // row 10
    codigo->SetAsInteger(25);
    table.Post();
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 25).toString(), QStringLiteral("Local 1"));
    EXPECT_FALSE(OnServer(QStringLiteral("DESCRICAO"), 10).isValid());
}

// Each server refusal comes out of Post as an EDatabaseError carrying the server's message. The
// state stays dsInsert and the typed values stay, so the user can correct them and post again.
TEST_F(TableTest, ServerErrorsLeaveTheStateAndValues)
{
    server.AddLocations(2);
    table.Open();
    table.Insert();
    codigo->SetAsInteger(20);   // taken
    descricao->SetAsString(QStringLiteral("Repetido"));
    EXPECT_TRUE(PostError().startsWith(QStringLiteral("ORA-00001")));
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_EQ(descricao->AsString(), QStringLiteral("Repetido"));

    codigo->SetAsInteger(30);
    // SetSize(30) does not limit what the field takes locally; the field keeps all 31 characters
    // until the server refuses them.
    descricao->SetAsString(QString(31, QLatin1Char('x')));   // the server holds the 30-character limit
    EXPECT_TRUE(PostError().startsWith(QStringLiteral("ORA-")));
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_EQ(descricao->AsString().size(), 31);

    // Code 30 is still set, so this posts a third row with code 30, the row the reference below
    // points at.
    descricao->SetAsString(QStringLiteral("Certo"));
    table.Post();
    EXPECT_EQ(ServerCount(), 3);

    // a location still in use cannot go
    server.Exec(QStringLiteral("CREATE TABLE ZEPRA_FRO.PNEU (ID NUMBER(10) PRIMARY KEY, "
                               "CODIGO_LOCALIZACAO NUMBER(10) REFERENCES LOCALIZACAO (CODIGO_LOCALIZACAO))"));
    server.Exec(QStringLiteral("INSERT INTO ZEPRA_FRO.PNEU VALUES (1, 30)"));
    // The server's reference check refuses the delete, and the row count, the current row and the
    // server all stay as they were.
    EXPECT_THROW(table.Delete(), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(codigo->AsInteger(), 30);
    EXPECT_EQ(ServerCount(), 3);
}

// Post finds no row with key 10 and reports it deleted, keeping the edit. Only Cancel rereads and
// drops the row, leaving 20 current.
TEST_F(TableTest, SavingARowAnotherUserDeletedIsNoSuccess)
{
    server.AddLocations(2);
    table.Open();
    table.Edit();
    descricao->SetAsString(QStringLiteral("alterado"));
    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10"));
    EXPECT_EQ(PostError(), QStringLiteral("Record/Key deleted."));
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_EQ(ServerCount(), 1);
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 1) << "dropping the edit shows the row gone";
    EXPECT_EQ(codigo->AsInteger(), 20);
}

// A post is refused when a column this edit changed was also changed on the server after the row
// was read. The typed value stays, and every retry is refused until Cancel rereads the row.
TEST_F(TableTest, SavingOverAnotherUsersChangeIsRefusedAndKeepsWhatWasTyped)
{
    server.AddLocations(2);
    table.Open();
    table.Edit();
    descricao->SetAsString(QStringLiteral("meu"));
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'do outro' WHERE CODIGO_LOCALIZACAO = 10"));
    EXPECT_EQ(PostError(), QStringLiteral("Record changed by another user."));
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_EQ(descricao->AsString(), QStringLiteral("meu"));
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("do outro"));
    EXPECT_EQ(PostError(), QStringLiteral("Record changed by another user.")) << "refused until the edit is dropped";

    // dropping the edit shows the other user's version, and the change can be made again over it
    table.Cancel();
    EXPECT_EQ(descricao->AsString(), QStringLiteral("do outro"));
    EXPECT_EQ(table.ValueAt(0, 1).toString(), QStringLiteral("do outro"));
    table.Edit();
    descricao->SetAsString(QStringLiteral("meu de novo"));
    table.Post();
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("meu de novo"));

    // another user's change of a column this one did not touch is kept beside this one's
    table.Edit();
    descricao->SetAsString(QStringLiteral("meu"));
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = 1 WHERE CODIGO_LOCALIZACAO = 10"));
    table.Post();
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("meu"));
    EXPECT_EQ(OnServer(QStringLiteral("PERMITE_MONTAGEM_PNEU"), 10).toInt(), 1);
}

// A row is deleted only as it was read. Changed or replaced since, it stays
// and the table shows the server's version of it; gone (deleted or
// renumbered), it is said to be gone and the table no longer shows it.
TEST_F(TableTest, DeletingARowAnotherUserChangedOrDeletedIsRefusedAndTheTableReread)
{
    // Each case rebuilds rows 10, 20, 30 and optionally changes them before the open and after it.
    // It then deletes the first row and checks the message, the server's row count, the rows the
    // table shows and the current code.
    const struct {
        const char* name;
        QString before;      // on the server before the table opens
        QString meanwhile;   // another user, after the row was read
        // Message of the ERecordOutdated thrown by Delete; empty when the delete goes through.
        QString error;
        // Rows left on the server: 2 when the row went, 3 when it was kept or had already moved.
        qint64 serverRows;
        QStringList shown;   // the table's codes and descriptions afterwards
        // Code of the current row after the Delete.
        qint64 current;
    } cases[] = {
        {"unchanged", {}, {}, {}, 2, {"20 Local 2", "30 Local 3"}, 20},
        {"empty columns compared as empty", "UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = NULL", {}, {}, 2,
         {"20 Local 2", "30 Local 3"}, 20},
        {"description changed", {}, "UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'do outro' WHERE CODIGO_LOCALIZACAO = 10",
         "Record changed by another user.", 3, {"10 do outro", "20 Local 2", "30 Local 3"}, 10},
        {"a hidden column changed", {}, "UPDATE ZEPRA_FRO.LOCALIZACAO SET SOLICITA_MOTIVO_RETIRADA = 0 WHERE CODIGO_LOCALIZACAO = 10",
         "Record changed by another user.", 3, {"10 Local 1", "20 Local 2", "30 Local 3"}, 10},
        {"replaced", {},
         "DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10; "
         "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (10, 'Novo Dez')",
         "Record changed by another user.", 3, {"10 Novo Dez", "20 Local 2", "30 Local 3"}, 10},
        {"deleted", {}, "DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10", "Record/Key deleted.", 2,
         {"20 Local 2", "30 Local 3"}, 20},
        {"renumbered", {}, "UPDATE ZEPRA_FRO.LOCALIZACAO SET CODIGO_LOCALIZACAO = 40 WHERE CODIGO_LOCALIZACAO = 10",
         "Record/Key deleted.", 3, {"20 Local 2", "30 Local 3", "40 Local 1"}, 20},
    };
    // "replaced" reinserts code 10 with only a description, so its other columns differ from what
    // was read. "renumbered" leaves no key 10, so the row is reported gone and shows up again as
    // 40, at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing first makes the Open below read the rebuilt rows.
        table.Close();
        server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO"));
        server.AddLocations(3);
        // This runs before Open, so the table reads a NULL. The case checks that a NULL read and a
        // NULL found on the server compare equal.
        if (!c.before.isEmpty()) server.Exec(c.before);
        table.Open();
        // The cursor is on the first row, code 10, which Delete targets.
        ASSERT_EQ(descricao->AsString(), QStringLiteral("Local 1"));
        if (!c.meanwhile.isEmpty()) server.Exec(c.meanwhile);
        QString error;
        try {
            table.Delete();
        } catch (const ERecordOutdated& refusal) {
            error = refusal.Message();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(ServerCount(), c.serverRows);
        QStringList shown;
        // Reading every row through TextAt checks the reread content without moving the cursor.
        for (int row = 0; row < table.RecordCount(); ++row)
            shown << table.TextAt(row, 0) + QLatin1Char(' ') + table.TextAt(row, 1);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(codigo->AsInteger(), c.current);
        EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    }
}

// A bookmark deletes its row as it was when marked, though the table has
// read the row again since.
TEST_F(TableTest, DeletingByBookmarkComparesTheValuesMarked)
{
    // The bookmark taken on row 20 keeps the values it was marked with. After Refresh reads "do
    // outro", deleting by it is refused, because the server no longer matches the marked values.
    server.AddLocations(3);
    table.Open();
    table.Next();
    const TBookmark seen = table.GetBookmark();
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'do outro' WHERE CODIGO_LOCALIZACAO = 20"));
    table.Refresh();
    ASSERT_EQ(descricao->AsString(), QStringLiteral("do outro"));
    EXPECT_THROW(table.Delete(seen), ERecordOutdated);
    EXPECT_EQ(ServerCount(), 3);

    table.First();
    const TBookmark first = table.GetBookmark();
    table.Last();
    // Deleting by the bookmark of row 10 while on row 30 removes 10 without moving the current
    // row.
    table.Delete(first);
    EXPECT_EQ(ServerCount(), 2);
    EXPECT_EQ(codigo->AsInteger(), 30) << "the current row stays current";
}

// Edit on an empty table becomes an insert, so the table counts one row. Cancel removes it,
// leaving Eof true and RecNo 0, and Delete then has no row and throws.
TEST_F(TableTest, EditOnAnEmptyTableStartsAnInsertionAndCancelDropsIt)
{
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    table.Edit();
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    EXPECT_FALSE(table.IsEmpty());
    EXPECT_TRUE(codigo->IsNull());
    table.Cancel();
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_THROW(table.Delete(), EDatabaseError);
}

// While editing, ValueAt returns the edit buffer's value for the current row. Cancel restores the
// read values and keeps the cursor on row 2.
TEST_F(TableTest, CancelRestoresTheRowsValues)
{
    server.AddLocations(2);
    table.Open();
    table.Next();
    table.Edit();
    descricao->SetAsString(QStringLiteral("rascunho"));
    EXPECT_EQ(table.ValueAt(1, 1).toString(), QStringLiteral("rascunho"));   // grids show the edit
    table.Cancel();
    EXPECT_EQ(descricao->AsString(), QStringLiteral("Local 2"));
    EXPECT_EQ(table.RecNo(), 2);
}

// Next in dsEdit posts the edit before moving, so the server has "salvo" and the state is back to
// dsBrowse.
TEST_F(TableTest, MovingWhileEditingPostsFirst)
{
    server.AddLocations(2);
    table.Open();
    table.Edit();
    descricao->SetAsString(QStringLiteral("salvo"));
    table.Next();
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("salvo"));
}

// Refresh keeps the current row by key. Inserting code 5 ahead of 20 moves that row from RecNo 2
// to 3, and its new description is read.
TEST_F(TableTest, RefreshRereadsAndKeepsTheCurrentRowByKey)
{
    server.AddLocations(3);
    table.Open();
    table.SetRecNo(2);   // code 20
    const TBookmark mark = table.GetBookmark();
    server.Exec(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (5, 'novo')"));
    server.Exec(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'lido' WHERE CODIGO_LOCALIZACAO = 20"));
    table.Refresh();
    EXPECT_EQ(table.RecordCount(), 4);
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(descricao->AsString(), QStringLiteral("lido"));

    // The bookmark still finds code 20 after the refresh changed its position.
    table.First();
    ASSERT_TRUE(table.BookmarkValid(mark));
    table.GotoBookmark(mark);
    EXPECT_EQ(codigo->AsInteger(), 20);

    // With 20 deleted the rows are 5, 10, 30. The cursor keeps position 3, now code 30, and the
    // bookmark becomes invalid, so GotoBookmark throws.
    server.Exec(QStringLiteral("DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 20"));
    table.Refresh();   // the row is gone: the cursor stays at its place
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(codigo->AsInteger(), 30);
    EXPECT_FALSE(table.BookmarkValid(mark));
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);
}

TEST_F(TableTest, FieldValuesConvertAndRefuseBadText)
{
    server.AddLocations(1);
    table.Open();
    // Setting a value outside an edit or insert throws.
    EXPECT_THROW(descricao->SetAsString(QStringLiteral("x")), EDatabaseError);   // not editing
    table.Edit();
    TField* permite = table.FieldByName(QStringLiteral("permite_montagem_pneu"));
    // Text that is not a number throws and leaves the stored value.
    EXPECT_THROW(permite->SetAsString(QStringLiteral("abc")), EDatabaseError);
    EXPECT_EQ(permite->AsInteger(), 0);   // the stored 0 is still there
    // "1,0" is read as 1.0, so a comma is taken as the decimal separator here.
    permite->SetAsString(QStringLiteral("1,0"));
    EXPECT_EQ(permite->AsFloat(), 1.0);
    // Empty text makes the field null, and the post then stores NULL on the server.
    permite->SetAsString(QString());
    EXPECT_TRUE(permite->IsNull());
    table.Post();
    EXPECT_FALSE(OnServer(QStringLiteral("PERMITE_MONTAGEM_PNEU"), 10).isValid());
}

// Closing the database closes its tables without posting the open edit. The server keeps "Local
// 1", and reading a field of the closed table throws.
TEST_F(TableTest, ClosingTheDatabaseClosesTheTableAndAnEditIsDropped)
{
    server.AddLocations(1);
    table.Open();
    table.Edit();
    descricao->SetAsString(QStringLiteral("perdido"));
    database->Close();
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(OnServer(QStringLiteral("DESCRICAO"), 10).toString(), QStringLiteral("Local 1"));
    EXPECT_THROW(descricao->AsString(), EDatabaseError);
}

// TDataSource::Edit returns false on a closed dataset, and in browse with AutoEdit off. With
// AutoEdit on it starts the edit, and when the dataset is already editing it returns true whatever
// AutoEdit says.
TEST_F(TableTest, DataSourceStartsEditsOnlyWithAutoEdit)
{
    server.AddLocations(1);
    TDataSource source;
    QSignalSpy state(&source, &TDataSource::stateChanged);
    QSignalSpy changed(&source, &TDataSource::fieldChanged);
    source.SetDataSet(&table);
    EXPECT_FALSE(source.Edit());   // closed
    table.Open();

    source.SetAutoEdit(false);
    EXPECT_FALSE(source.Edit());
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);

    source.SetAutoEdit(true);
    EXPECT_TRUE(source.Edit());
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    descricao->SetAsString(QStringLiteral("x"));
    // A single field change gives exactly one fieldChanged through the source.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_GE(state.count(), 3);   // replaced, opened, edited

    source.SetAutoEdit(false);
    EXPECT_TRUE(source.Edit());    // already editing: the change may go on
}
