/*
 * Tests the list frame TF_Entry_Grid through LocationList, a concrete window over the demo
 * server's location table. The frame opens the dataset when the window activates, so each test
 * first shows the list and waits until it is active. The Exclui button asks for confirmation
 * before deleting the current row. The Novo and Altera overrides call the frame first and then
 * append to calls, so the order of calls shows that the descendant runs after the frame. Errors
 * from activation or buttons reach the application's OnException hook and are collected in errors.
 */
#include "framework/C_ENTRY_GRID.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "tests/framework/screenshot.h"
#include "tests/support/demoserver.h"
#include "tests/support/modal.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A register list as a concrete window makes one: the location register.
class LocationList : public TF_Entry_Grid {
public:
    // Sets the title label and builds table, source and grid columns, but leaves the table closed;
    // the first activation opens it.
    explicit LocationList(QObject* owner) : TF_Entry_Grid(owner)
    {
        setObjectName("F_Lista_Teste");
        SetCaption("Localização do Pneu");
        L_Titulo->SetCaption("Localização ");
        L_Titulo->SetColorHigh(clBlack);
        L_Titulo->SetColorShadow(clWhite);
        L_Titulo->SetStyle(lsLowered);
        table = new TTable(this);
        table->SetDatabaseName("Data_Base");
        table->SetTableName("ZEPRA_FRO.LOCALIZACAO");
        source = new TDataSource(this);
        source->SetDataSet(table);
        DBGrid_Table->SetDataSource(source);
        DBGrid_Table->SetColumns({{"CODIGO_LOCALIZACAO", 7, "Código"}, {"DESCRICAO", 67, "Localização"}});
    }
    // Calls the frame before recording, so an entry in calls means the frame's handler ran first.
    void B_NovoClick(QObject* sender) override
    {
        TF_Entry_Grid::B_NovoClick(sender);
        calls << "Novo";
    }
    void B_AlteraClick(QObject* sender) override
    {
        TF_Entry_Grid::B_AlteraClick(sender);
        calls << "Altera";
    }
    TTable* table;
    TDataSource* source;
    QStringList calls;
};

class EntryGrid : public testing::Test {
protected:
    void SetUp() override
    {
        application.OnException = [this](QObject*, const Exception& e) { errors << e.Message(); };
        list = CreateForm<LocationList>(&application);
    }
    void ShowList()
    {
        list->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    }
    int Rows() { return server.Scalar("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO").toInt(); }

    DemoServer server;
    TApplication application;
    QStringList errors;
    LocationList* list = nullptr;
};

// After the first activation the table holds 20 rows. Row 77 is inserted on the server and the
// window is reactivated through another window, yet the dataset is not reread: it still has 20
// rows and stays on record 5.
TEST_F(EntryGrid, ActivationOpensTheDataSetOnceAndNeverRereadsIt)
{
    EXPECT_FALSE(list->table->Active());
    ShowList();
    ASSERT_TRUE(list->table->Active());
    EXPECT_EQ(list->DBGrid_Table->Rows(), 20);

    server.Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (77, 'Nova')");
    list->table->SetRecNo(5);
    auto* other = CreateForm<TForm>(&application);
    other->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->table->RecordCount(), 20) << "an open dataset is not reread";
    EXPECT_EQ(list->table->RecNo(), 5);
    EXPECT_TRUE(errors.isEmpty());
}

// Focus starts on B_Novo to show that, after a confirmed delete, focus moves to the grid. The
// prompt lists each grid column's title with the current row's value, here code 3.
TEST_F(EntryGrid, ExcluiDeletesTheCurrentRowOnceConfirmed)
{
    ShowList();
    list->table->SetRecNo(3);
    list->B_Novo->setFocus();
    // Answers the next message box with Yes and records its text, title and buttons for the checks
    // below.
    auto box = modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_EQ(box->text, "Deseja excluir o registro?\n\nCódigo: 3\nLocalização: Oficina Pátio 2");
    EXPECT_EQ(box->title, "Confirmação");
    EXPECT_EQ(box->buttons, QList<QMessageBox::StandardButton>({QMessageBox::Yes, QMessageBox::No}));
    EXPECT_EQ(Rows(), 19);
    EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 3").toInt(), 0);
    EXPECT_EQ(list->ActiveControl(), list->DBGrid_Table);
}

// Answering No deletes nothing and keeps focus where it was. On an emptied register the question
// is still asked, without the field lines, and Yes then does nothing and raises no error.
TEST_F(EntryGrid, ExcluiAnsweredNoOrOnAnEmptyRegisterChangesNothing)
{
    ShowList();
    QWidget* focused = list->ActiveControl();
    modal::ExpectMessageBox(QMessageBox::No);
    list->B_Exclui->click();
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(list->ActiveControl(), focused);

    list->table->Close();
    server.Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL");   // the accounting would refuse the wipe
    server.Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO");
    list->table->Open();
    auto box = modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_TRUE(box->shown) << "asked even when there is nothing to delete";
    EXPECT_EQ(box->text, "Deseja excluir o registro?");
    EXPECT_EQ(list->ActiveControl(), focused);
    EXPECT_TRUE(errors.isEmpty());
}

// Alt+N reaches B_Novo through the "&Novo" mnemonic, and focus ends on the grid. A double click on
// the second row (model row 1) runs Altera and moves the dataset to record 2, so Altera appears
// twice in calls.
TEST_F(EntryGrid, NovoAlteraAndDoubleClickRunTheDescendantAfterTheFrame)
{
    ShowList();
    list->B_Print->setFocus();   // a speed button never takes it
    QTest::keyClick(list, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(list->ActiveControl(), list->DBGrid_Table);
    list->B_Altera->click();
    const QRect cell = list->DBGrid_Table->visualRect(list->DBGrid_Table->model()->index(1, 1));
    QTest::mouseDClick(list->DBGrid_Table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list->calls, QStringList({"Novo", "Altera", "Altera"}));
    EXPECT_EQ(list->table->RecNo(), 2);
}

// Imprime has no effect of its own and Filtro is disabled. Esc and Enter in the grid neither close
// the window nor move focus; only Sair hides it.
TEST_F(EntryGrid, ImprimeFiltroEscAndEnterDoNothingOfTheirOwn)
{
    ShowList();
    list->B_Print->click();
    EXPECT_FALSE(list->B_Filtro->isEnabled());
    list->DBGrid_Table->setFocus();
    QTest::keyClick(list->DBGrid_Table, Qt::Key_Escape);
    QTest::keyClick(list->DBGrid_Table, Qt::Key_Return);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->ActiveControl(), list->DBGrid_Table);
    EXPECT_TRUE(errors.isEmpty());

    list->B_Sair->click();
    EXPECT_FALSE(list->isVisible());
}

// Tab and Shift+Tab move between the grid's columns, on to the next or back
// to the previous row (the dataset follows), instead of leaving the grid.
TEST_F(EntryGrid, TabMovesBetweenTheGridsColumns)
{
    ShowList();
    TwwDBGrid* grid = list->DBGrid_Table;
    grid->setFocus();
    using Cell = std::pair<int, int>;   // record number, column
    const auto at = [&] { return Cell(list->table->RecNo(), grid->SelectedIndex()); };
    ASSERT_EQ(at(), Cell(1, 0));

    // From (1,0), Tab goes to the second column (1,1). Tab on the last column wraps to column 0 of
    // the next row (2,0). Backtab at column 0 goes back to the last column of the row before
    // (1,1).
    const struct {
        Qt::Key key;
        Cell to;
    } steps[] = {
        {Qt::Key_Tab, {1, 1}},
        {Qt::Key_Tab, {2, 0}},
        {Qt::Key_Backtab, {1, 1}},
        {Qt::Key_Backtab, {1, 0}},
    };
    for (const auto& step : steps) {
        QTest::keyClick(grid, step.key);
        EXPECT_EQ(at(), step.to);
        EXPECT_EQ(list->ActiveControl(), grid);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Opening a table that does not exist reports one error through the hook. Once the name is
// restored, hiding and showing again activates the window anew and opens the table.
TEST_F(EntryGrid, ActivationFailureReachesTheHookAndTheNextActivationTriesAgain)
{
    list->table->SetTableName("ZEPRA_FRO.NAO_EXISTE");
    ShowList();
    ASSERT_EQ(errors.size(), 1);
    list->table->SetTableName("ZEPRA_FRO.LOCALIZACAO");
    list->Hide();
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_TRUE(list->table->Active());
}

// A bare frame with no data source still shows; activation reports the missing source through the
// hook.
TEST(EntryGridFrame, GridWithoutDataSourceIsAnErrorNotACrash)
{
    TApplication application;
    QStringList errors;
    application.OnException = [&](QObject*, const Exception& e) { errors << e.Message(); };
    auto* frame = CreateForm<TF_Entry_Grid>(&application);
    frame->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_EQ(errors, QStringList({"DBGrid_Table has no data source"}));
}

// The buttons are 67 wide, with two 8-wide separators. Exclui at 134 ends at 201, where
// ToolButton5 pushes Imprime to 209. Filtro at 276 ends at 343, where ToolButton6 pushes Sair to
// 351.
TEST(EntryGridFrame, LayoutAsDesigned)
{
    DemoServer server;
    TApplication application;
    auto* frame = CreateForm<TF_Entry_Grid>(&application);
    EXPECT_EQ(frame->Caption(), "F_Entry_Grid");
    EXPECT_EQ(frame->size(), QSize(503, 286)) << "511 x 313 with its frame";
    EXPECT_EQ(frame->L_Titulo->geometry(), QRect(0, 0, 503, 25));
    EXPECT_EQ(frame->L_Titulo->Caption(), "Título ");
    EXPECT_EQ(frame->L_Titulo->ColorHigh(), clWhite) << "the stored lsLowered swapped the stored colours";
    EXPECT_EQ(frame->L_Titulo->ColorShadow(), clBlack);
    EXPECT_EQ(frame->ToolBar1->geometry(), QRect(0, 257, 503, 29));
    EXPECT_EQ(frame->DBGrid_Table->geometry(), QRect(0, 25, 503, 232));

    struct Expected {
        TSpeedButton* button;
        int left;
        QString caption;
        QString hint;
    };
    const QList<Expected> buttons = {
        {frame->B_Novo, 0, "&Novo", "Cria um novo registro"},
        {frame->B_Altera, 67, "&Altera", "Altera o registro corrente"},
        {frame->B_Exclui, 134, "&Exclui", "Exclui o registro corrente"},
        {frame->B_Print, 209, "&Imprime", "Imprime relatório de conferência"},
        {frame->B_Filtro, 276, "&Filtro", "Filtra os dados"},
        {frame->B_Sair, 351, "&Sair", "Sair do programa"},
    };
    for (const Expected& e : buttons) {
        EXPECT_EQ(e.button->geometry(), QRect(e.left, 2, 67, 25)) << e.caption.toStdString();
        EXPECT_EQ(e.button->Caption(), e.caption);
        EXPECT_EQ(e.button->toolTip(), e.hint);
        EXPECT_EQ(e.button->iconSize(), QSize(16, 16));
    }
    EXPECT_EQ(frame->ToolButton5->geometry(), QRect(201, 2, 8, 25));
    EXPECT_EQ(frame->ToolButton6->geometry(), QRect(343, 2, 8, 25));
    Screenshot(frame, "F_Entry_Grid");

    // A second screenshot shows a concrete list enlarged and filled from the server.
    auto* list = CreateForm<LocationList>(&application);
    list->resize(586, 351);
    list->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    Screenshot(list, "F_Entry_Grid_over_locations");
}

}  // namespace
