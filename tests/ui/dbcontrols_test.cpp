/*
 * Drives data-aware controls over a demo server's ZEPRA_FRO.LOCALIZACAO register and checks both
 * directions: the controls follow the dataset, and typing and clicking write back into it.
 * BoundWindow ties one table, through one data source, to two edits, a check box and a grid. The
 * BoundControls fixture opens the table, shows the window and waits for it to be active before
 * every test. Tests either move or edit the dataset and then read the controls, or act through
 * QTest and then read the fields or the server. A closing test checks the numeric validator on its
 * own.
 */
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcheckbox.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/lookupcombo.h"
#include "platform/ui/numericvalidator.h"
#include "tests/support/demoserver.h"
#include "tests/support/modal.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The location register of a demo server behind a window of bound controls.
class BoundWindow : public TForm {
public:
    // Every control shares the one data source, so any move or edit on the table reaches all of
    // them; the table stays closed until the fixture opens it.
    explicit BoundWindow(QObject* owner) : TForm(owner)
    {
        SetClientSize(500, 400);
        table = new TTable(this);
        table->SetDatabaseName("Data_Base");
        table->SetTableName("ZEPRA_FRO.LOCALIZACAO");
        source = new TDataSource(this);
        source->SetDataSet(table);
        code = new TDBEdit(this);
        SetBounds(code, 8, 8, 60, 21);
        code->SetDataSource(source);
        code->SetDataField("CODIGO_LOCALIZACAO");
        description = new TDBEdit(this);
        SetBounds(description, 8, 34, 300, 21);
        description->SetDataSource(source);
        description->SetDataField("DESCRICAO");
        mounting = new TDBCheckBox(this);
        SetBounds(mounting, 8, 60, 200, 17);
        mounting->SetDataSource(source);
        mounting->SetDataField("PERMITE_MONTAGEM_PNEU");
        mounting->setText("Permite Montagem");
        // These are the stored texts, not the check state: a row holding "0" shows checked and a
        // row holding "1" shows unchecked.
        mounting->SetValueChecked("0");
        mounting->SetValueUnchecked("1");
        grid = new TDBGrid(this);
        SetBounds(grid, 8, 85, 480, 300);
        grid->SetDataSource(source);
        // Each entry gives the field, a width in characters and a title; the 30 given to DESCRICAO
        // is what the tooltip test measures against.
        grid->SetColumns({{"CODIGO_LOCALIZACAO", 7, "Código"}, {"DESCRICAO", 30, "Localização"}});
    }
    TTable* table;
    TDataSource* source;
    TDBEdit* code;
    TDBEdit* description;
    TDBCheckBox* mounting;
    TDBGrid* grid;
};

class BoundControls : public testing::Test {
protected:
    void SetUp() override
    {
        // The window must be active before QTest keys and clicks can reach its controls.
        window = CreateForm<BoundWindow>(&application);
        window->table->Open();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    TDataSet& Table() { return *window->table; }
    // Reads the description straight from the server, so a test can tell what a post stored apart
    // from what the controls show.
    QString Stored(int code)
    {
        return server.Scalar("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :c", {{"c", code}}).toString();
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives the
    // application and the window it owns.
    DemoServer server;
    TApplication application;
    BoundWindow* window = nullptr;
};

TEST_F(BoundControls, EditShowsTheCurrentRowAndFollowsIt)
{
    EXPECT_EQ(window->code->text(), "1");
    EXPECT_EQ(window->description->text(), "Almoxarifado Central");
    // The box takes its length limit from the field's size.
    EXPECT_EQ(window->description->maxLength(), 30) << "the field's size";
    Table().Next();
    EXPECT_EQ(window->description->text(), "Recapagem");
    Table().Edit();
    Table().FieldByName("DESCRICAO")->SetAsString("Recapagem Nova");
    EXPECT_EQ(window->description->text(), "Recapagem Nova") << "the field's own change shows at once";
    Table().Cancel();
    EXPECT_EQ(window->description->text(), "Recapagem");
}

TEST_F(BoundControls, TypingStartsAnEditOnlyWithAutoEdit)
{
    // With AutoEdit off the box stays read-only while the dataset browses, so the three keys are
    // dropped.
    window->source->SetAutoEdit(false);
    window->description->setFocus();
    QTest::keyClicks(window->description, "xyz");
    EXPECT_EQ(Table().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(window->description->text(), "Almoxarifado Central");
    EXPECT_TRUE(window->description->isReadOnly());

    window->source->SetAutoEdit(true);
    // Puts the cursor after the last character without selecting, so " A" is appended rather than
    // typed over the text.
    window->description->end(false);
    QTest::keyClicks(window->description, " A");
    EXPECT_EQ(Table().State(), TDataSetState::dsEdit);
    EXPECT_EQ(window->description->text(), "Almoxarifado Central A");
    Table().Post();
    EXPECT_EQ(Stored(1), "Almoxarifado Central A") << "the typed text went in before the post";
}

TEST_F(BoundControls, LeavingTheBoxWritesItsTextIntoTheField)
{
    Table().Edit();
    window->description->setFocus();
    window->description->selectAll();
    QTest::keyClicks(window->description, "Patio Novo");
    // Typing alone leaves the field as it was; the text reaches the field only when the focus
    // leaves the box.
    EXPECT_EQ(Table().FieldByName("DESCRICAO")->AsString(), "Almoxarifado Central");
    window->code->setFocus();
    EXPECT_EQ(Table().FieldByName("DESCRICAO")->AsString(), "Patio Novo");
    Table().Cancel();
    EXPECT_EQ(window->description->text(), "Almoxarifado Central");
}

// A numeric box takes only what its field can hold; a number left half
// typed is refused by the field and keeps the focus.
TEST_F(BoundControls, ANumericBoxTakesOnlyANumber)
{
    Table().Edit();
    window->code->setFocus();
    window->code->selectAll();
    // The box drops every key its validator refuses, so of "1a2,5x" only 1, 2 and 5 get in.
    QTest::keyClicks(window->code, "1a2,5x");
    EXPECT_EQ(window->code->text(), "125") << "a whole number: no letter, no decimal comma";
    window->description->setFocus();
    EXPECT_EQ(Table().FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 125);
    Table().Cancel();
}

TEST_F(BoundControls, BadTextKeepsTheFocusAndReachesTheHook)
{
    QStringList errors;
    // Collects exception messages instead of letting the application show them.
    application.OnException = [&](QObject*, const Exception& e) { errors << e.Message(); };
    Table().Edit();
    window->code->setFocus();
    window->code->selectAll();
    // A lone minus passes the box as an unfinished number, so the refusal comes from the field
    // when the focus tries to leave.
    QTest::keyClicks(window->code, "-");
    window->description->setFocus();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(window->ActiveControl(), window->code);
    // The field still holds 1, row 1's code.
    EXPECT_EQ(Table().FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 1) << "nothing lost";
}

TEST_F(BoundControls, FailedPostFocusesTheEmptyRequiredField)
{
    // Made required here so that a post with it left empty fails.
    Table().FieldByName("DESCRICAO")->SetRequired(true);
    // Focus starts on the code box so that its move to the description box can be seen.
    window->code->setFocus();
    Table().Insert();
    Table().FieldByName("CODIGO_LOCALIZACAO")->SetAsInteger(99);
    EXPECT_THROW(Table().Post(), EDatabaseError);
    EXPECT_EQ(window->ActiveControl(), window->description);
    EXPECT_EQ(Table().State(), TDataSetState::dsInsert);
}

TEST_F(BoundControls, CheckBoxReadsAndWritesItsValues)
{
    EXPECT_TRUE(window->mounting->isChecked()) << "row 1 stores 0";
    Table().Next();
    EXPECT_FALSE(window->mounting->isChecked()) << "row 2 stores 1";

    // Six pixels in and halfway down, so the click lands on the box itself rather than on its
    // text.
    const QPoint box(6, window->mounting->height() / 2);
    window->source->SetAutoEdit(false);
    QTest::mouseClick(window->mounting, Qt::LeftButton, {}, box);
    EXPECT_FALSE(window->mounting->isChecked()) << "no edit, no change";
    EXPECT_EQ(Table().State(), TDataSetState::dsBrowse);

    window->source->SetAutoEdit(true);
    QTest::mouseClick(window->mounting, Qt::LeftButton, {}, box);
    EXPECT_TRUE(window->mounting->isChecked());
    EXPECT_EQ(Table().State(), TDataSetState::dsEdit) << "the click started the edit";
    // Checking writes the checked value, "0", into the field.
    EXPECT_EQ(Table().FieldByName("PERMITE_MONTAGEM_PNEU")->AsInteger(), 0);
}

TEST_F(BoundControls, GridShowsTheRowsAndItsCurrentRowFollowsTheDataSet)
{
    QAbstractItemModel* model = window->grid->model();
    // The register holds 20 rows; model rows count from 0, so record 5 is row 4 and row 7 is
    // record 8.
    EXPECT_EQ(window->grid->Rows(), 20);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Localização");
    EXPECT_EQ(model->index(2, 1).data().toString(), "Oficina Pátio 2");
    EXPECT_EQ(window->grid->currentIndex().row(), 0);

    Table().SetRecNo(5);
    EXPECT_EQ(window->grid->currentIndex().row(), 4);

    window->grid->setFocus();
    const QRect cell = window->grid->visualRect(model->index(7, 0));
    QTest::mouseClick(window->grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Table().RecNo(), 8) << "the dataset follows the grid";
    EXPECT_EQ(window->description->text(), "Veículo em Operação");

    int doubleClicks = 0;
    window->grid->OnDblClick = [&](QObject*) { ++doubleClicks; };
    QTest::mouseDClick(window->grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClicks, 1);
}

// Over more rows than fit, the grid holds only the rows it shows; its
// scrollbar stands for them all. Keys move the dataset past the window's
// edges and the window follows; the scrollbar moves the window alone.
TEST_F(BoundControls, GridShowsAWindowOfTheRowsAndItsScrollbarStandsForThemAll)
{
    // A recursive query adds 180 rows coded 1001 to 1180, 200 rows in all; Refresh makes the open
    // table see them.
    server.Execute("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) "
                   "WITH N (I) AS (SELECT 1 FROM DUAL UNION ALL SELECT I + 1 FROM N WHERE I < 180) SELECT 1000 + I, 'Local ' || I FROM N");
    Table().Refresh();
    // Maps a 0-based row to its code: the first 20 rows are coded 1 to 20, and later ones start at
    // 1001, so row 19 gives "20", row 20 gives "1001" and row 102 gives "1083".
    const auto code = [](int row) { return QString::number(row < 20 ? row + 1 : 1000 + row - 19); };
    TDBGrid* grid = window->grid;
    QAbstractItemModel* model = grid->model();
    QScrollBar* bar = grid->verticalScrollBar();
    const int shown = model->rowCount();
    // With a 270-pixel viewport and 30-pixel rows, for example, the model holds 9 rows.
    EXPECT_EQ(shown, grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize()) << "the rows that fit whole";
    // The bar counts in rows, so its range plus one page spans all 200.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 200);
    grid->setFocus();

    // Ctrl+End reaches record 200 and scrolls the window to its end, so the window's last row is
    // row 199.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Table().RecNo(), 200);
    EXPECT_EQ(grid->CurrentRow(), 199);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(model->index(shown - 1, 0).data().toString(), code(199));

    // A bar value of 100 puts row 100 at the window's top.
    bar->setValue(100);
    EXPECT_EQ(model->index(0, 0).data().toString(), code(100));
    EXPECT_EQ(Table().RecNo(), 200) << "scrolling moves no row";
    // The current record lies outside the window, so the grid reports no current row.
    EXPECT_EQ(grid->CurrentRow(), -1);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty()) << "no other row looks current";
    const QRect cell = grid->visualRect(model->index(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Row 2 of a window starting at row 100 is row 102, which is record 103 and code 1083.
    EXPECT_EQ(Table().RecNo(), 103);
    EXPECT_EQ(window->code->text(), code(102));

    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Table().RecNo(), 1);
    EXPECT_EQ(bar->value(), 0);
    // Down moves the dataset one record each time; the last press leaves the window, which then
    // scrolls by one.
    for (int i = 0; i < shown; ++i) QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Table().RecNo(), shown + 1) << "Down goes on past the window's last row";
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(model->index(shown - 1, 0).data().toString(), code(shown));
    // PageDown moves a window's height, so from record shown + 1 it reaches 2 * shown + 1.
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(Table().RecNo(), 2 * shown + 1);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(Table().RecNo(), 2 * shown);

    // With tabs on, Tab and Backtab move between columns; column 0 is selected first so that two
    // Tabs cross the row's end.
    grid->SetTabs(true);
    grid->SetSelectedIndex(0);
    // After the Up, record 2 * shown sits one above the window's bottom, so Down puts it back on
    // the last row.
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(grid->CurrentRow(), bar->value() + shown - 1) << "on the window's last row";
    const int before = Table().RecNo();
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(Table().RecNo(), before + 1) << "Tab at the row's end goes on to the next row";
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // Backtab at column 0 goes back to the previous row's last column.
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_EQ(Table().RecNo(), before);
    EXPECT_EQ(grid->currentIndex().column(), 1);
}

TEST_F(BoundControls, GridShowsTheRowBeingInsertedAndDropsItOnCancel)
{
    Table().SetRecNo(3);
    // A row inserted before record 3 shows as model row 2, empty and marked "*" in the vertical
    // header, and the count grows from 20 to 21.
    Table().Insert();
    QAbstractItemModel* model = window->grid->model();
    EXPECT_EQ(window->grid->Rows(), 21);
    EXPECT_EQ(model->index(2, 1).data().toString(), "");
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toString(), "*");
    EXPECT_EQ(window->description->text(), "");
    Table().Cancel();
    EXPECT_EQ(window->grid->Rows(), 20);
    EXPECT_EQ(model->index(2, 1).data().toString(), "Oficina Pátio 2");
}

// A cell cut by its column or by the grid's edge shows its whole text when
// the mouse rests on it; a cell shown whole shows none.
TEST_F(BoundControls, ACutCellShowsItsWholeTextAsATooltip)
{
    TDBGrid* grid = window->grid;
    // Sends a tooltip help event straight to the cell's centre instead of hovering, and returns
    // the shown text or an empty string.
    auto tooltipOver = [grid](int row, int column) {
        QToolTip::hideText();
        // Waits until any earlier tooltip is gone, so a stale one is not read as this cell's.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipOver(0, 1), "") << "Almoxarifado Central fits its 30 characters";
    EXPECT_EQ(tooltipOver(0, 0), "");

    // Four characters cannot hold the 20 of "Almoxarifado Central", so the cell is cut and the
    // tooltip carries the whole text in a paragraph.
    grid->SetColumns({{"CODIGO_LOCALIZACAO", 7, "Código"}, {"DESCRICAO", 4, "Loc"}});
    EXPECT_EQ(tooltipOver(0, 1), "<p>Almoxarifado Central</p>");
    EXPECT_EQ(tooltipOver(0, 0), "");

    grid->SetColumns({{"CODIGO_LOCALIZACAO", 7, "Código"}, {"DESCRICAO", 60, "Localização"}});
    // The column now fits its text, but a 100-pixel grid cuts the cell at its right edge.
    SetBounds(grid, 8, 85, 100, 300);
    EXPECT_EQ(tooltipOver(2, 1), "<p>Oficina Pátio 2</p>") << "cut at the grid's edge";
}

TEST_F(BoundControls, GridWithoutColumnsShowsTheVisibleFields)
{
    // This grid is given no columns, so it builds them from the data source's fields.
    auto* grid = new TwwDBGrid(window);
    Table().FieldByName("SOLICITA_MOTIVO_RETIRADA")->SetVisible(false);
    Table().FieldByName("DESCRICAO")->SetDisplayLabel("Localização");
    grid->SetDataSource(window->source);
    QStringList titles;
    for (const TColumn& column : grid->Columns())
        titles << column.Title;
    // The hidden field is left out, DESCRICAO takes its display label, and the others keep their
    // field names as titles.
    EXPECT_EQ(titles, QStringList({"CODIGO_LOCALIZACAO", "Localização", "PERMITE_MONTAGEM_PNEU", "EMITE_RELATORIO_GERENCIAL"}));
}

TEST_F(BoundControls, TableViewFooterCountsTheRows)
{
    auto* grid = new TcxGrid(window);
    grid->View()->SetDataSource(window->source);
    // The footer shows the given caption followed by the count of CODIGO_LOCALIZACAO values.
    grid->SetFooterCount("CODIGO_LOCALIZACAO", "Total:");
    EXPECT_EQ(grid->FooterText(), "Total:20");
    Table().Close();
    // A closed dataset counts as zero rows.
    EXPECT_EQ(grid->FooterText(), "Total:0");
}

TEST_F(BoundControls, LookupDialogMovesTheLookupTableToTheChoice)
{
    auto* combo = new TwwDBLookupComboDlg(window);
    combo->SetLookupTable(window->table);
    combo->SetLookupField("CODIGO_LOCALIZACAO");
    combo->SetCaption("Pesquisa Situação");
    // These columns set the dialog grid's titles, which the first dialog checks.
    combo->SetSelected({{"CODIGO_LOCALIZACAO", 10, "Código"}, {"DESCRICAO", 40, "Descrição"}});
    QList<bool> closeUps;
    // Called each time the dialog ends; modified is true only when a row was chosen, and no fill
    // dataset is given.
    combo->OnCloseUp = [&](QObject* sender, TDataSet* lookup, TDataSet* fill, bool modified) {
        EXPECT_EQ(sender, combo);
        EXPECT_EQ(lookup, window->table);
        EXPECT_EQ(fill, nullptr);
        closeUps << modified;
    };

    // The handler is queued before DropDown because DropDown does not return until the dialog has
    // ended.
    modal::Expect([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Pesquisa Situação");
        auto* grid = dialog->findChild<TwwDBGrid*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Descrição");
        // Row 5 is record 6; Return chooses it and closes the dialog.
        grid->setCurrentIndex(grid->RowIndex(5));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    combo->DropDown();
    // Choosing moved the lookup table itself, and the box shows the chosen row's lookup field.
    EXPECT_EQ(Table().RecNo(), 6);
    EXPECT_EQ(combo->text(), "6");

    // A row is selected but the window is closed, and the next dialog ends with Escape: neither
    // moves the table.
    modal::Expect([](QWidget* dialog) {
        auto* grid = dialog->findChild<TwwDBGrid*>();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        dialog->close();
    });
    combo->DropDown();
    modal::Expect([](QWidget* dialog) {
        auto* grid = dialog->findChild<TwwDBGrid*>();
        grid->setCurrentIndex(grid->RowIndex(2));
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    combo->DropDown();
    EXPECT_EQ(closeUps, QList<bool>({true, false, false})) << "closing the window and Esc choose nothing";
    EXPECT_EQ(combo->text(), "6");
}

}  // namespace

namespace {

// A query of 400 rows (the register with itself) under a grid.
TEST_F(BoundControls, GridOverAQueryFetchesRowsAsTheyAreShownAndReportsTitleClicks)
{
    // The query selects from the register twice with no join condition, so its 20 rows give 20 ×
    // 20 = 400.
    auto* query = new TQuery(window);
    query->SetDatabaseName("Data_Base");
    query->SQL().Add("SELECT A.CODIGO_LOCALIZACAO, B.DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B");
    query->SetCountAtOpen(std::chrono::milliseconds(0));   // counted only when asked
    window->source->SetDataSet(query);
    query->Open();
    TCustomDBGrid* grid = window->grid;
    // Only the rows needed so far have been fetched, and the grid holds exactly those.
    EXPECT_LT(query->FetchedRecordCount(), 100) << "no more than a screen or so before the first paint";
    EXPECT_EQ(grid->Rows(), query->FetchedRecordCount());

    const int before = grid->Rows();
    // Events are processed after each scroll, so any fetch it starts can finish before the count
    // is read.
    for (int i = 0; i < 3; ++i) {
        grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(grid->Rows(), before) << "scrolling to the end fetches more";

    // Moving to record 300 fetches at least that far and makes it the grid's current row, row 299.
    query->SetRecNo(300);
    EXPECT_GE(grid->Rows(), 300);
    EXPECT_EQ(grid->CurrentRow(), 299);

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(query->RecNo(), 400) << "Ctrl+End reaches the query's last row, not the last fetched";
    EXPECT_EQ(grid->Rows(), 400);
    EXPECT_EQ(grid->CurrentRow(), 399);
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum()) << "the window shows the last rows";

    QStringList clicked;
    window->grid->OnTitleClick = [&](const TColumn& column) { clicked << column.FieldName; };
    QHeaderView* header = window->grid->horizontalHeader();
    // Clicks five pixels inside the header's second section, which belongs to DESCRICAO.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicked, QStringList({"DESCRICAO"}));

    // Once Ctrl+End has fetched to the end, the count is 400 and nothing is left to fetch.
    EXPECT_EQ(query->RecordCount(), 400);
    EXPECT_FALSE(query->CanFetchMore());
}

TEST(NumericValidator, TakesWhatTheFieldCanHold)
{
    // whole picks an integer field; otherwise a floating field that takes a decimal comma or
    // point, but only one of them.
    const struct {
        bool whole;
        const char* text;
        QValidator::State state;
    } cases[] = {
        {true, "", QValidator::Acceptable},
        {true, "-", QValidator::Intermediate},
        {true, "+42", QValidator::Acceptable},
        {true, "9223372036854775807", QValidator::Acceptable},
        {true, "9223372036854775808", QValidator::Invalid},
        {true, "4,2", QValidator::Invalid},
        {true, "x", QValidator::Invalid},
        {false, "-12,5", QValidator::Acceptable},
        {false, "12.", QValidator::Acceptable},
        {false, ",5", QValidator::Acceptable},
        {false, "1,2,3", QValidator::Invalid},
        {false, "1.2,3", QValidator::Invalid},
        {false, "1e", QValidator::Intermediate},
        {false, "1e+20", QValidator::Acceptable},
        {false, "123456789012345", QValidator::Acceptable},
        {false, "1234567890123456", QValidator::Invalid},
        {false, "12a", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        // A fresh validator per case, so no case depends on an earlier one.
        NumericValidator validator(c.whole, nullptr);
        QString text = c.text;
        // The cursor sits at the end of the text, as if the text had just been typed.
        int pos = text.size();
        EXPECT_EQ(validator.validate(text, pos), c.state) << (c.whole ? "whole " : "float ") << c.text;
    }
}

}  // namespace
