// The location list: what it shows, the operation code it hands the editor,
// Exclui, and its destruction.
#include "tests/framework/screenshot.h"
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Turns the mouse wheel over the grid's rows, `notches` down (up when negative).
void Wheel(TwwDBGrid* grid, int notches)
{
    QWidget* viewport = grid->viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &turn);
}

void ClickRow(TwwDBGrid* grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->RowIndex(row, 1)).center());
}

// The code in the window's first row.
QString FirstCodeShown(TwwDBGrid* grid)
{
    return grid->model()->index(0, 0).data().toString();
}

// The row indicator of each row shown.
QStringList Indicators(TwwDBGrid* grid)
{
    QStringList marks;
    for (int section = 0; section < grid->model()->rowCount(); ++section)
        marks << grid->model()->headerData(section, Qt::Vertical).toString();
    return marks;
}

// Whether the grid shows the row highlighted.
bool Highlighted(TwwDBGrid* grid, int row)
{
    return grid->CurrentRow() == row && grid->selectionModel()->isSelected(grid->currentIndex());
}

TEST_F(RegisterTest, TheListShowsCodeAndDescriptionInKeyOrder)
{
    // Stored out of key order.
    Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (99, 'Pátio Sul')"));
    Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (21, 'Pátio Norte')"));
    TF_Localizacao_Novo* list = OpenList();
    EXPECT_EQ(list->Caption(), "Localização do Pneu");
    EXPECT_EQ(list->Operacao, 0);

    TwwDBGrid* grid = list->DBGrid_Table;
    ASSERT_EQ(grid->model()->columnCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Localização");
    ASSERT_EQ(grid->Rows(), 22);
    QStringList codes;
    for (int row = 0; row < grid->Rows(); ++row) codes << grid->RowIndex(row, 0).data().toString();
    EXPECT_EQ(codes.first(), "1");
    EXPECT_EQ(codes.mid(19), QStringList({"20", "21", "99"}));
    EXPECT_EQ(grid->RowIndex(0, 1).data().toString(), "Almoxarifado Central");
    EXPECT_EQ(grid->RowIndex(21, 1).data().toString(), "Pátio Sul");

    list->Operacao = 2;
    Reactivate(list);
    EXPECT_EQ(list->Operacao, 0) << "every activation starts with no operation";
}

// The editor reads the operation code while it is shown; returning from it
// is no activation, so the code stays until the next one.
TEST_F(RegisterTest, NovoAlteraAndDoubleClickSetTheOperationBeforeTheEditorShows)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(4);
    const struct {
        const char* name;
        std::function<void()> press;
        int operacao;
        QChar modo;
    } cases[] = {
        {"Novo", [&] { list->B_Novo->click(); }, 1, 'N'},
        {"Altera", [&] { list->B_Altera->click(); }, 2, 'A'},
        {"double-click", [&] {
             const QRect cell = list->DBGrid_Table->visualRect(list->DBGrid_Table->model()->index(3, 1));
             QTest::mouseDClick(list->DBGrid_Table->viewport(), Qt::LeftButton, {}, cell.center());
         }, 2, 'A'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int seen = -1;
        WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* editor) {
            seen = list->Operacao;
            EXPECT_EQ(editor->Modo, c.modo);
            EXPECT_EQ(editor->DataSetRegistro, list->TB_Localizacao);
            editor->B_Cancela->click();
        });
        c.press();
        EXPECT_EQ(seen, c.operacao);
        EXPECT_EQ(list->Operacao, c.operacao);
        EXPECT_EQ(list->TB_Localizacao->RecNo(), 4);
    }
    EXPECT_EQ(Rows(), 20);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RegisterTest, ExcluiDeletesTheCurrentLocationOnlyWhenConfirmed)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(3);

    auto no = modal::ExpectMessageBox(QMessageBox::No);
    list->B_Exclui->click();
    EXPECT_EQ(no->text, "Deseja excluir o registro?\n\nCódigo: 3\nLocalização: Oficina Pátio 2");
    EXPECT_EQ(Rows(), 20);

    modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_TRUE(Row(3).isEmpty());
    EXPECT_EQ(Rows(), 19);
    EXPECT_EQ(list->TB_Localizacao->RecordCount(), 19);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A current row scrolled out of view is highlighted nowhere, so that no other
// row looks current; an arrow in the row indicator at the window's edge points
// the way to it. A current row in view stays in view as the window is resized.
TEST_F(RegisterTest, ACurrentRowOutOfViewIsPointedToFromTheWindowsEdge)
{
    TF_Localizacao_Novo* list = OpenList();
    TwwDBGrid* grid = list->DBGrid_Table;
    const int shown = grid->model()->rowCount();
    ASSERT_LT(shown, 18) << "fewer rows fit than the register holds";
    QStringList blank;
    for (int i = 0; i < shown - 1; ++i) blank << QString();

    ClickRow(grid, 2);
    EXPECT_EQ(Indicators(grid).value(2), "\u25B8");
    Wheel(grid, 10);
    EXPECT_EQ(list->TB_Localizacao->RecNo(), 3) << "scrolling moves no row";
    EXPECT_EQ(grid->CurrentRow(), -1);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(Indicators(grid), QStringList{"\u25B2"} + blank);
    Screenshot(list, "register_current_row_above");

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Highlighted(grid, 19));
    grid->verticalScrollBar()->setValue(0);
    EXPECT_EQ(Indicators(grid), blank + QStringList{"\u25BC"});
    Screenshot(list, "register_current_row_below");

    // the grid grows, then shrinks: the last row, in view, stays in view
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const QSize size = list->size();
    list->resize(size.width(), size.height() + 60);
    QTest::qWait(0);
    EXPECT_TRUE(Highlighted(grid, 19));
    list->resize(size.width(), size.height() - 60);
    QTest::qWait(0);
    EXPECT_LT(grid->model()->rowCount(), shown);
    EXPECT_TRUE(Highlighted(grid, 19));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Altera and Exclui act on a current row out of view only once it is in view
// and highlighted; the deletion question names it.
TEST_F(RegisterTest, AlteraAndExcluiBringTheCurrentRowIntoViewAndTheQuestionNamesIt)
{
    TF_Localizacao_Novo* list = OpenList();
    TwwDBGrid* grid = list->DBGrid_Table;
    ClickRow(grid, 2);
    Wheel(grid, 10);
    ASSERT_EQ(grid->CurrentRow(), -1);

    bool highlighted = false;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        highlighted = Highlighted(grid, 2);
        EXPECT_EQ(e->DBEdit1->text(), "3");
        e->B_Cancela->click();
    });
    QTest::keyClick(list, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(highlighted) << "Altera";

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        Wheel(grid, 10);
        ASSERT_EQ(grid->CurrentRow(), -1);
        QString question;
        highlighted = false;
        modal::Expect([&](QWidget* box) {
            question = static_cast<QMessageBox*>(box)->text();
            highlighted = Highlighted(grid, 2);
            Screenshot(list, "register_deletion_asked");
            Screenshot(box, "register_deletion_question");
            modal::PressButton(box, answer);
        });
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        QTest::keyClick(list, Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(question, "Deseja excluir o registro?\n\nCódigo: 3\nLocalização: Oficina Pátio 2");
        EXPECT_TRUE(highlighted);
    }
    EXPECT_TRUE(Row(3).isEmpty());
    EXPECT_EQ(Rows(), 19);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A double-click edits the row under the pointer; beside the columns, where
// there is no row, it does nothing.
TEST_F(RegisterTest, ADoubleClickActsOnTheRowUnderThePointerOrNotAtAll)
{
    TF_Localizacao_Novo* list = OpenList();
    list->resize(list->width() + 300, list->height());
    QTest::qWait(0);
    TwwDBGrid* grid = list->DBGrid_Table;
    list->TB_Localizacao->SetRecNo(4);
    const QRect seventh = grid->visualRect(grid->RowIndex(6, 1));
    QString edited;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        edited = e->DBEdit1->text();
        e->B_Cancela->click();
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, seventh.center());
    EXPECT_EQ(edited, "7");

    const int besideColumns = grid->columnViewportPosition(1) + grid->columnWidth(1) + 20;
    ASSERT_LT(besideColumns, grid->viewport()->width()) << "a blank strip beside the columns";
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(besideColumns, seventh.center().y() - 3 * seventh.height()));
    QTest::qWait(50);
    EXPECT_FALSE(list->Editor()->isVisible());
    EXPECT_EQ(list->TB_Localizacao->RecNo(), 7);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Whatever moved the rows shown before (here Altera, which brings the current
// row into view), the wheel moves them as far as the scrollbar's thumb goes.
TEST_F(RegisterTest, TheWheelAndTheScrollbarAlwaysAgree)
{
    TF_Localizacao_Novo* list = OpenList();
    TwwDBGrid* grid = list->DBGrid_Table;
    QScrollBar* bar = grid->verticalScrollBar();
    const int shown = grid->model()->rowCount();
    ASSERT_LT(shown, 17) << "fewer rows fit than the register holds";
    const int bottom = 20 - shown;
    auto agree = [&](int first) {
        EXPECT_EQ(FirstCodeShown(grid), QString::number(first + 1));
        EXPECT_EQ(bar->value(), first);
    };
    ClickRow(grid, 2);
    Wheel(grid, 10);
    agree(bottom);
    WhenEditorUp(list, [](TF_Detalhe_Localizacao_Novo* e) { e->B_Cancela->click(); });
    QTest::keyClick(list, Qt::Key_A, Qt::AltModifier);
    agree(2);
    Wheel(grid, 10);
    agree(bottom);
    EXPECT_EQ(grid->model()->index(shown - 1, 0).data().toString(), "20");
    Wheel(grid, -1);
    agree(bottom - 3);
}

// Each list window edits its own table through its own editor, whichever
// window the module-wide reference names.
TEST_F(RegisterTest, TwoModelessListsNeverEditEachOthersRows)
{
    TF_Localizacao_Novo* first = OpenList();
    TF_Localizacao_Novo* second = OpenList();
    first->TB_Localizacao->SetRecNo(5);
    second->TB_Localizacao->SetRecNo(8);
    const struct {
        TF_Localizacao_Novo* editing;
        TF_Localizacao_Novo* other;
        int code;
        QString before, after;
    } cases[] = {
        {first, second, 5, "Estoque de Pneus Novos", "Estoque Novo"},
        {second, first, 8, "Veículo em Operação", "Veículo Parado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editing == first ? "the first window" : "the second window");
        WhenEditorUp(c.editing, [&](TF_Detalhe_Localizacao_Novo* e) {
            EXPECT_EQ(c.editing->TB_Localizacao->State(), TDataSetState::dsEdit);
            EXPECT_EQ(c.other->TB_Localizacao->State(), TDataSetState::dsBrowse);
            EXPECT_EQ(e->DBEdit2->text(), c.before);
            Type(e->DBEdit2, c.after);
            e->B_OK->click();
        });
        c.editing->B_Altera->click();
        EXPECT_EQ(Row(c.code).value(0), c.after);
        EXPECT_EQ(c.editing->TB_LocalizacaoDESCRICAO->AsString(), c.after);
        EXPECT_EQ(c.other->TB_Localizacao->State(), TDataSetState::dsBrowse);
        EXPECT_NE(c.other->TB_LocalizacaoDESCRICAO->AsString(), c.after);
    }
    EXPECT_EQ(Rows(), 20);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The editor may still have work queued when the list goes: the table is
// closed first, and the editor freed only once queued messages are done.
TEST_F(RegisterTest, DestroyingTheListClosesTheTableThenReleasesTheEditor)
{
    TF_Localizacao_Novo* list = OpenList();
    QPointer<TF_Detalhe_Localizacao_Novo> editor = list->Editor();
    ASSERT_TRUE(editor);
    bool editorAliveWhenTableClosed = false;
    QObject::connect(list->TB_Localizacao, &TDataSet::stateChanged, [&] {
        if (!list->TB_Localizacao->Active()) editorAliveWhenTableClosed = !editor.isNull();
    });

    delete list;
    EXPECT_TRUE(editorAliveWhenTableClosed);
    EXPECT_TRUE(editor) << "released, not freed on the spot";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
    EXPECT_FALSE(F_Localizacao_Novo);
}

}  // namespace
