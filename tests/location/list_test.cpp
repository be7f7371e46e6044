// The location list: what it shows, the operation code it hands the editor,
// Exclui, and its destruction.
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QTest>

namespace {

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
    EXPECT_EQ(no->text, "Deseja excluir o registro?");
    EXPECT_EQ(Rows(), 20);

    modal::ExpectMessageBox(QMessageBox::Yes);
    list->B_Exclui->click();
    EXPECT_TRUE(Row(3).isEmpty());
    EXPECT_EQ(Rows(), 19);
    EXPECT_EQ(list->TB_Localizacao->RecordCount(), 19);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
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
