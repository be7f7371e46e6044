// The register on each kind of server while another user works on the same
// locations: a save or a delete goes through only on the location as the
// user saw it, the user reads why in the server's words, and the register
// then shows the other user's version.
#include "errors/U_Erro.h"
#include "location/U_Detalhe_Localizacao_Novo.h"
#include "location/U_Localizacao_Novo.h"
#include "module/Biblioteca.h"
#include "platform/db/database.h"
#include "tests/contract/test_servers.h"
#include "tests/support/modal.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kChanged = QStringLiteral(
    "Outro usuário alterou este registro depois que você o viu, e nada foi gravado nem excluído. "
    "Numa alteração, o que você digitou continua na tela: cancele para ver a versão atual.");
const QString kGone =
    QStringLiteral("Este registro não existe mais: outro usuário o excluiu ou mudou o seu código depois que você o viu.");

// A host over a fresh server of the kind, the library synchronised with it
// and the register open; `other` is another user's connection.
class TwoUsers : public ::testing::TestWithParam<ServerKind> {
protected:
    void SetUp() override
    {
        QString why;
        server_ = MakeTestServer(GetParam(), why);
        if (!server_) GTEST_SKIP() << why.toStdString();
        host_.SetDatabaseName("zepra_host");
        host_.Params() = server_->Login();
        host_.Open();
        CarregaBiblioteca();
        const QByteArray parameters = host_.Params().Text().toUtf8();
        DBSync(0, host_.Handle(), parameters.constData());
        other_ = server_->Connect();
        executa_localizacao(0, 0);
        list_ = F_Localizacao_Novo;
        ASSERT_TRUE(list_ && QTest::qWaitForWindowActive(list_));
    }
    void TearDown() override
    {
        if (!server_) return;
        LibExit();
        DescarregaBiblioteca();
    }

    void Other(const QString& sql) { other_->Execute(sql, {}); }

    // The location's description on the server; null when there is none.
    QString OnServer(int code)
    {
        auto cursor = other_->Select("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :1", {{"1", code}});
        return cursor->Next() ? cursor->Value(0).toString() : QString();
    }
    // The grid row of a location; -1 when the grid does not show it.
    int GridRow(int code)
    {
        TwwDBGrid* grid = list_->DBGrid_Table;
        for (int row = 0; row < grid->Rows(); ++row)
            if (grid->CellText(row, 0) == QString::number(code)) return row;
        return -1;
    }
    // Its description in the grid; null when the grid does not show it.
    QString InGrid(int code)
    {
        const int row = GridRow(code);
        return row < 0 ? QString() : list_->DBGrid_Table->CellText(row, 1);
    }

    void WhenEditorUp(std::function<void(TF_Detalhe_Localizacao_Novo*)> steps)
    {
        modal::Expect([this, steps](QWidget* window) {
            TF_Detalhe_Localizacao_Novo* editor = list_->Editor();
            ASSERT_EQ(window, editor);
            ASSERT_TRUE(QTest::qWaitFor([editor] { return editor->isActiveWindow(); }));
            steps(editor);
        });
    }
    static void Type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // What the error window will show the user; it is closed with Enter.
    static std::shared_ptr<QString> ExpectErrorShown()
    {
        auto shown = std::make_shared<QString>();
        modal::Expect([shown](QWidget* window) {
            ASSERT_EQ(window, F_Erro.data());
            *shown = F_Erro->Memo1->Text();
            QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        });
        return shown;
    }

    std::unique_ptr<TestServer> server_;
    TDatabase host_;
    std::unique_ptr<DbConnection> other_;
    TF_Localizacao_Novo* list_ = nullptr;
};

// The save is refused and keeps what was typed; Cancela then shows the other
// user's version, in the grid and in the editor, and the change made again
// over it is saved.
TEST_P(TwoUsers, AfterARefusedSaveCancelaShowsTheOtherUsersVersionAndTheChangeCanBeRedone)
{
    list_->TB_Localizacao->SetRecNo(1);
    std::shared_ptr<QString> shown;
    WhenEditorUp([&](TF_Detalhe_Localizacao_Novo* e) {
        Type(e->DBEdit2, "Almox R3-ONE");
        Other("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Almox R4-ONE' WHERE CODIGO_LOCALIZACAO = 1");
        shown = ExpectErrorShown();
        e->B_OK->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->DBEdit2->text(), "Almox R3-ONE");
        e->B_Cancela->click();
    });
    list_->B_Altera->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, kChanged);
    EXPECT_EQ(OnServer(1), "Almox R4-ONE");
    EXPECT_EQ(InGrid(1), "Almox R4-ONE");

    WhenEditorUp([&](TF_Detalhe_Localizacao_Novo* e) {
        EXPECT_EQ(e->DBEdit2->text(), "Almox R4-ONE");
        Type(e->DBEdit2, "Almox R5-ONE");
        e->B_OK->click();
    });
    list_->B_Altera->click();
    EXPECT_EQ(OnServer(1), "Almox R5-ONE");
    EXPECT_EQ(InGrid(1), "Almox R5-ONE");
}

// Exclui deletes a location only as the grid showed it: changed or replaced
// since, it stays and the grid shows the other user's version; deleted or
// renumbered since, the user is told it is gone and the grid drops it.
TEST_P(TwoUsers, ExcluiDeletesOnlyTheLocationAsShown)
{
    const struct {
        const char* name;
        int code;
        QStringList meanwhile;   // the other user's statements
        QString shown;           // what the user is told; empty: nothing
        QString onServer;        // the location's description afterwards; null: none
    } cases[] = {
        {"changed", 7, {"UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Trânsito Sul' WHERE CODIGO_LOCALIZACAO = 7"}, kChanged,
         "Trânsito Sul"},
        {"a hidden column changed", 6, {"UPDATE ZEPRA_FRO.LOCALIZACAO SET EMITE_RELATORIO_GERENCIAL = 1 - EMITE_RELATORIO_GERENCIAL "
                                         "WHERE CODIGO_LOCALIZACAO = 6"}, kChanged, "Borracharia"},
        {"replaced", 8,
         {"DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 8",
          "INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (8, 'Oito Novo')"},
         kChanged, "Oito Novo"},
        {"renumbered", 9, {"UPDATE ZEPRA_FRO.LOCALIZACAO SET CODIGO_LOCALIZACAO = 90 WHERE CODIGO_LOCALIZACAO = 9"}, kGone, {}},
        {"deleted", 10, {"DELETE FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = 10"}, kGone, {}},
        {"unchanged", 12, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = GridRow(c.code);
        ASSERT_GE(row, 0);
        list_->TB_Localizacao->SetRecNo(row + 1);
        const QString before = InGrid(c.code);
        for (const QString& sql : c.meanwhile) Other(sql);
        modal::ExpectMessageBox(QMessageBox::Yes);
        auto shown = c.shown.isEmpty() ? nullptr : ExpectErrorShown();
        list_->B_Exclui->click();
        if (shown) {
            EXPECT_EQ(*shown, c.shown);
        }
        EXPECT_EQ(OnServer(c.code), c.onServer);
        EXPECT_EQ(InGrid(c.code), c.onServer) << "the grid shows the server's version (was " << before.toStdString() << ")";
    }
    EXPECT_EQ(InGrid(90), OnServer(90)) << "the renumbered location under its new code";
    EXPECT_FALSE(OnServer(90).isNull());
}

INSTANTIATE_TEST_SUITE_P(BothServers, TwoUsers, ::testing::Values(ServerKind::Embedded, ServerKind::PostgreSQL),
                         [](const auto& info) { return info.param == ServerKind::Embedded ? "Embedded" : "PostgreSQL"; });

}  // namespace
