/*
 * Tests the library's life from loading to unloading. Loading builds the data module with
 * Database1 unconnected; Sync copies host parameters onto Database1, sets the language and adopts
 * the host's connection handle; LibExit or unloading frees the module while the host's connection
 * stays open. Results are checked through Database1's parameter lines, its handle compared with
 * the host's, datasets opened by alias, and row counts read through a database name. Several tests
 * call Sync more than once, or unload and load again, inside a single test.
 */
#include "module/Biblioteca.h"
#include "module/U_Datamodule_Library.h"
#include "platform/base/datetime.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "search/C_PesquisaGlobal.h"
#include "tests/support/libraryfixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

// Counts through whatever database the name resolves to, so a count of 20 proves that the name
// still reaches the demo server.
int CountLocations(const QString& databaseName)
{
    TQuery query;
    query.SetDatabaseName(databaseName);
    query.SQL().Add(QStringLiteral("SELECT COUNT(*) N FROM ZEPRA_FRO.LOCALIZACAO"));
    query.Open();
    return query.FieldByName(QStringLiteral("N"))->AsInteger();
}

// Keeps the text before each line's first '=', so parameter names can be compared in order
// whatever their values.
QStringList Names(const NameValueList& list)
{
    QStringList names;
    for (const QString& line : list.Lines()) names << line.section(QLatin1Char('='), 0, 0);
    return names;
}

}  // namespace

TEST_F(LibraryTest, LoadingPreparesTheDataModuleWithoutConnecting)
{
    ASSERT_TRUE(Application);
    ASSERT_TRUE(DataModule_Library);
    // Because Application is the module's parent, unloading frees the module with it, as the
    // unloading test checks.
    EXPECT_EQ(DataModule_Library->parent(), Application.data());
    // No handle exists before Sync; the adoption test checks that one is allocated afterwards.
    EXPECT_FALSE(Application->HandleAllocated());

    TDatabase& database = Database1();
    EXPECT_FALSE(database.Connected());
    EXPECT_EQ(database.DatabaseName(), "data_base");
    EXPECT_EQ(database.DriverName(), "ORACLE");
    EXPECT_EQ(database.GetSession(), Session());
    // This stored order is the one Sync must keep when it copies host values.
    EXPECT_EQ(Names(database.Params()),
              QStringList({"SERVER NAME", "NET PROTOCOL", "OPEN MODE", "SCHEMA CACHE SIZE", "LANGDRIVER", "SQLQRYMODE",
                           "SQLPASSTHRU MODE", "SCHEMA CACHE TIME", "MAX ROWS", "BATCH COUNT", "ENABLE SCHEMA CACHE",
                           "SCHEMA CACHE DIR", "ENABLE BCD", "ENABLE INTEGERS", "LIST SYNONYMS", "ROWSET SIZE",
                           "BLOBS TO CACHE", "BLOB SIZE", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}));
    EXPECT_EQ(database.Params().Value("USER NAME"), "ZEPRA$ADMIN");
    // Only the password's form is checked: seven letters or digits.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{7}$").match(database.Params().Value("PASSWORD")).hasMatch());
    EXPECT_EQ(database.Params().Value("DEFAULT COMPANY"), "1");

    const TsiLangDispatcher& idiomas = *DataModule_Library->siLangDispatcher_Main;
    EXPECT_EQ(idiomas.LangNames(), QStringList({"Portuguese", "Spanish", "English"}));
    // With three language names, 1 is also what Sync falls back to when the host gives no usable
    // language.
    EXPECT_EQ(idiomas.ActiveLanguage(), 1);

    // Each image list with its expected count and size; SCOPED_TRACE puts the list's name in any
    // failure.
    const struct { TImageList* list; int count; QSize size; } imagens[] = {
        {DataModule_Library->imageListVeiculos, 30, {260, 150}},
        {DataModule_Library->ImageListCheckListVeiculos, 30, {260, 150}},
        {DataModule_Library->ImageListPneus, 2, {48, 70}},
    };
    for (const auto& imagem : imagens) {
        SCOPED_TRACE(imagem.list->objectName().toStdString());
        EXPECT_EQ(imagem.list->Count(), imagem.count);
        EXPECT_EQ(imagem.list->Size(), imagem.size);
        EXPECT_TRUE(imagem.list->DrawTransparent());
    }
}

TEST_F(LibraryTest, LoadingSetsTheShortDateFormat)
{
    // The library is unloaded and a different format is set before loading again, so the result
    // shows what loading itself sets. 5 March 2024 comes out day first, as "05/03/2024".
    LibExit();
    DescarregaBiblioteca();
    SetShortDateFormat("yyyy-mm-dd");
    CarregaBiblioteca();
    EXPECT_EQ(FormatShortDate(ToDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 0)))), "05/03/2024");
}

// Host values land on the stored lines in the stored order; names are looked
// up in any letter case, the first of two lines wins, and the value is all
// that follows the first equals sign.
TEST_F(LibraryTest, DBSyncCopiesTheHostParametersOntoTheStoredLines)
{
    // Worked traces: "blob size=32" lands on the stored "BLOB SIZE" line, and "Max Rows" becomes
    // "MAX ROWS=500". "BATCH COUNT" appears twice and keeps the first value, 50. "/tmp/a=b"
    // survives whole after the first '='. DEFAULT COMPANY stays 1 despite the 7 given. HOST ONLY
    // and LANGUAGE add no line, while OBJECT MODE is appended at the end.
    Sync({"OBJECT MODE=TRUE", "DEFAULT COMPANY=7", "LANGUAGE=2", "HOST ONLY=x",
          "blob size=32", "BLOBS TO CACHE=100", "ROWSET SIZE=40", "LIST SYNONYMS=ALL", "ENABLE INTEGERS=TRUE",
          "ENABLE BCD=TRUE", "SCHEMA CACHE DIR=/tmp/a=b", "ENABLE SCHEMA CACHE=TRUE", "BATCH COUNT=50", "BATCH COUNT=99",
          "Max Rows=500", "SCHEMA CACHE TIME=60", "SQLPASSTHRU MODE=NOT SHARED", "SQLQRYMODE=LOCAL", "LANGDRIVER=ascii",
          "SCHEMA CACHE SIZE=16", "OPEN MODE=READ ONLY", "NET PROTOCOL=TCP/IP", "PASSWORD=ZPR4ADM",
          "USER NAME=ZEPRA$ADMIN", "SERVER NAME=" + dir.path()});

    EXPECT_EQ(Database1().Params().Lines(),
              QStringList({"SERVER NAME=" + dir.path(), "NET PROTOCOL=TCP/IP", "OPEN MODE=READ ONLY", "SCHEMA CACHE SIZE=16",
                           "LANGDRIVER=ascii", "SQLQRYMODE=LOCAL", "SQLPASSTHRU MODE=NOT SHARED", "SCHEMA CACHE TIME=60",
                           "MAX ROWS=500", "BATCH COUNT=50", "ENABLE SCHEMA CACHE=TRUE", "SCHEMA CACHE DIR=/tmp/a=b",
                           "ENABLE BCD=TRUE", "ENABLE INTEGERS=TRUE", "LIST SYNONYMS=ALL", "ROWSET SIZE=40",
                           "BLOBS TO CACHE=100", "BLOB SIZE=32", "USER NAME=ZEPRA$ADMIN", "PASSWORD=ZPR4ADM",
                           "DEFAULT COMPANY=1", "OBJECT MODE=TRUE"}));
}

// A name the host leaves out, or gives no value, loses its stored line.
TEST_F(LibraryTest, DBSyncDeletesTheLinesTheHostLeavesEmpty)
{
    // Lines the host omits are removed, and so is PASSWORD with its empty value. DEFAULT COMPANY=1
    // stays even though the host omits it, and the empty OBJECT MODE adds nothing. The connection
    // is still made.
    Sync({"SERVER NAME=" + dir.path(), "USER NAME=ZEPRA$ADMIN", "PASSWORD=", "OBJECT MODE="});

    EXPECT_EQ(Database1().Params().Lines(),
              QStringList({"SERVER NAME=" + dir.path(), "USER NAME=ZEPRA$ADMIN", "DEFAULT COMPANY=1"}));
    EXPECT_TRUE(Database1().Connected());
}

TEST_F(LibraryTest, DBSyncSetsTheLanguageTheHostNames)
{
    // 3 and a lowercase "language=2" are accepted. A missing line, an empty value, a word, a
    // decimal and digits followed by a letter all fall back to 1.
    const struct { const char* line; int language; } casos[] = {
        {"LANGUAGE=3", 3}, {"language=2", 2}, {nullptr, 1}, {"LANGUAGE=", 1},
        {"LANGUAGE=Inglês", 1}, {"LANGUAGE=2.5", 1}, {"LANGUAGE=3x", 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.line ? caso.line : "no LANGUAGE line");
        // Each case first syncs with language 2, so reaching 1 proves that the missing or bad
        // value reset the language instead of leaving 2.
        Sync(HostLines() << "LANGUAGE=2");   // a language that a missing value must not leave behind
        QStringList lines = HostLines();
        if (caso.line) lines << caso.line;
        Sync(lines);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), caso.language);
    }
    // After all the syncs, there are still three languages.
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->LangNames().size(), 3);
}

// The copied parameters play no part in an adopted connection: here they
// name no server at all.
TEST_F(LibraryTest, DBSyncAdoptsTheHostHandleWithoutLoggingIn)
{
    // The server, user and password name nothing real, so a connection that works can only be the
    // adopted handle.
    Sync({"SERVER NAME=NENHUM", "USER NAME=ninguem", "PASSWORD=errada"});

    EXPECT_TRUE(Application->HandleAllocated());
    EXPECT_TRUE(Database1().Connected());
    EXPECT_EQ(Database1().Handle(), host.Handle());
    EXPECT_EQ(CountLocations("Data_Base"), 20);

    // Work of the library is work of the host's connection.
    TQuery insert;
    insert.SetDatabaseName("Data_Base");
    insert.SQL().Add("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (90, 'Pátio Novo')");
    insert.ExecSQL();
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 90").toString(), "Pátio Novo");
}

TEST_F(LibraryTest, DatasetsReachDatabase1ThroughTheAliasInAnyLetterCase)
{
    Sync();
    // Each letter case of the alias must resolve to the same Database1 object.
    for (const QString alias : {"Data_Base", "DATA_BASE", "data_base", "dAtA_bAsE"}) {
        SCOPED_TRACE(alias.toStdString());
        TQuery query;
        query.SetDatabaseName(alias);
        query.SQL().Add("Select 1 from dual");
        query.Open();
        EXPECT_EQ(query.Database(), &Database1());
    }
}

// The refusal comes after the parameters were copied and before the
// language is set; Database1 is left unconnected and logs in by itself,
// with the copied parameters, when a dataset next needs it.
TEST_F(LibraryTest, DBSyncRefusesAHandleOfAnotherSession)
{
    Sync(HostLines() << "LANGUAGE=2");
    ASSERT_TRUE(Database1().Connected());

    // A database opened in a second session supplies a handle that belongs to a session other than
    // Database1's.
    TSession outra(QStringLiteral("Outra"));
    TDatabase estranho(nullptr, &outra);
    estranho.SetDatabaseName(QStringLiteral("estranho"));
    estranho.Params() = NameValueList(HostLines());
    estranho.Open();

    // Only the copied SERVER NAME leads to the server: the stored alias is unresolved.
    const QStringList lines = {"SERVER NAME=" + dir.path(), "USER NAME=ZEPRA$ADMIN", "PASSWORD=ZPR4ADM",
                               "MAX ROWS=77", "LANGUAGE=3"};
    // Sync must throw EDatabaseError; reaching ADD_FAILURE means it accepted the handle.
    try {
        Sync(lines, estranho.Handle());
        ADD_FAILURE() << "the handle of another session was adopted";
    } catch (const EDatabaseError& failure) {
        EXPECT_EQ(failure.Message(), "Database handle owned by a different session");
    }

    // MAX ROWS=77 was copied, and ROWSET SIZE was removed because the new lines lack it. The
    // language stays 2 rather than 3.
    EXPECT_EQ(Database1().Params().Value("MAX ROWS"), "77");
    EXPECT_EQ(Database1().Params().Value("ROWSET SIZE"), "");
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 2);
    EXPECT_FALSE(Database1().Connected());
    EXPECT_TRUE(host.Connected());
    EXPECT_TRUE(estranho.Connected());

    // Opening a dataset makes Database1 log in with the copied SERVER NAME, user and password,
    // giving it a handle of its own, distinct from both others.
    EXPECT_EQ(CountLocations("Data_Base"), 20);
    EXPECT_TRUE(Database1().Connected());
    EXPECT_NE(Database1().Handle(), host.Handle());
    EXPECT_NE(Database1().Handle(), estranho.Handle());
}

// The second host connection is a user of its own on the same server; the
// first must survive being let go.
TEST_F(LibraryTest, ASecondDBSyncClosesTheLibraryDatasetsAndAdoptsTheNewHandle)
{
    // Two datasets on the library's alias and one on the host's own "zepra_host", so the second
    // Sync can be seen closing only the library's.
    Sync();
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO ORDER BY CODIGO_LOCALIZACAO");
    query.Open();
    TTable table;
    table.SetDatabaseName("Data_Base");
    table.SetTableName("ZEPRA_FRO.LOCALIZACAO");
    table.Open();
    TQuery doHost;
    doHost.SetDatabaseName("zepra_host");
    doHost.SQL().Add("Select 1 from dual");
    doHost.Open();

    // `segundo` opens its own connection with the host's lines, so its handle differs from
    // `host`'s.
    TDatabase segundo;
    segundo.SetDatabaseName("zepra_host_2");
    segundo.Params() = NameValueList(HostLines());
    segundo.Open();
    Sync(HostLines(), segundo.Handle());

    EXPECT_FALSE(query.Active());
    EXPECT_FALSE(table.Active());
    EXPECT_TRUE(doHost.Active()) << "a dataset of the host's own database is none of the library's business";
    EXPECT_EQ(Database1().Handle(), segundo.Handle());
    EXPECT_TRUE(host.Connected());
    EXPECT_EQ(CountLocations("zepra_host"), 20);

    // Reopening runs on the adopted handle; the first location by code is "Almoxarifado Central".
    query.Open();
    EXPECT_EQ(query.Database(), &Database1());
    EXPECT_EQ(query.FieldByName("DESCRICAO")->AsString(), "Almoxarifado Central");
}

TEST_F(LibraryTest, LibExitFreesTheDataModuleAndLeavesTheHostConnectionOpen)
{
    Sync();
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().Add("Select 1 from dual");
    query.Open();

    // LibExit closes the library's datasets and removes the "Data_Base" database from the session.
    // The host's database still answers.
    LibExit();
    EXPECT_FALSE(DataModule_Library);
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(Session()->FindDatabase("Data_Base"), nullptr);
    EXPECT_TRUE(host.Connected());
    EXPECT_EQ(CountLocations("zepra_host"), 20);

    // A second LibExit, with no data module left, leaves Application in place and the host still
    // reachable.
    LibExit();
    EXPECT_FALSE(DataModule_Library);
    EXPECT_TRUE(Application);
    EXPECT_EQ(CountLocations("zepra_host"), 20);
}

TEST_F(LibraryTest, UnloadingWithoutLibExitFreesTheDataModuleWithTheApplication)
{
    Sync();
    // Unloading without LibExit frees Application, and with it the data module it parents.
    DescarregaBiblioteca();
    EXPECT_FALSE(Application);
    EXPECT_FALSE(DataModule_Library);
    EXPECT_EQ(CountLocations("zepra_host"), 20);
}

// Loaded by a host that installed nothing of Qt's, the library speaks
// Portuguese all the same: Qt's own texts (an edit box's context menu, the
// standard buttons) and the key its menus name for Enter.
TEST_F(LibraryTest, LoadingGivesQtsOwnTextsInPortuguese)
{
    QLineEdit edit;
    // createStandardContextMenu hands ownership to the caller, so unique_ptr deletes the menu.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) captions << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(captions, QStringList({"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir", "Selecionar tudo"}));
    EXPECT_EQ(QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No).button(QMessageBox::Yes)->text(), "&Sim");
    // The shortcut's native text must read "Enter".
    EXPECT_EQ(F_PesquisaGlobal->OK1->ShortCut().toString(QKeySequence::NativeText), "Enter");
}
