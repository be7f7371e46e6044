// The location editor over the list's table: server codes, the inverted
// yes/no boxes, the search box, and input the register refuses.
#include "platform/ui/dbgrid.h"
#include "tests/framework/screenshot.h"
#include "tests/location/registertest.h"
#include "tests/support/modal.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QList<bool> kNoneChecked = {false, false, false};

bool Editing(TDataSet* table) { return table->State() == TDataSetState::dsEdit; }
bool Inserting(TDataSet* table) { return table->State() == TDataSetState::dsInsert; }

TEST_F(RegisterTest, NovoSavesEachLocationAndStartsTheNextWithAFreshServerCode)
{
    TF_Localizacao_Novo* list = OpenList();
    list->Editor()->CheckBox2->setChecked(true);   // left over from an earlier use
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        const qint64 first = LastServerCode();
        EXPECT_GT(first, 20);
        EXPECT_TRUE(Inserting(list->TB_Localizacao));
        EXPECT_EQ(e->DBEdit1->text(), QString::number(first));
        EXPECT_EQ(Boxes(e), kNoneChecked);
        EXPECT_FALSE(e->wwDBLookupComboDlg1->isEnabled());
        EXPECT_EQ(e->ActiveControl(), e->DBEdit1);

        Type(e->DBEdit2, "Galpão Norte");
        e->B_OK->click();
        EXPECT_EQ(Row(first), QStringList({"Galpão Norte", "1", "1", "1"}));
        EXPECT_TRUE(e->isVisible()) << "ready for the next location";
        EXPECT_TRUE(Inserting(list->TB_Localizacao));
        EXPECT_EQ(LastServerCode(), first + 1);
        EXPECT_EQ(e->DBEdit1->text(), QString::number(first + 1));
        EXPECT_EQ(e->DBEdit2->text(), "");
        EXPECT_EQ(Boxes(e), kNoneChecked);
        EXPECT_FALSE(e->wwDBLookupComboDlg1->isEnabled());
        EXPECT_EQ(e->ActiveControl(), e->DBEdit1);

        Type(e->DBEdit2, "Galpão Sul");
        e->B_Cancela->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(Rows(), 21) << "the location left unsaved was dropped";
    EXPECT_EQ(list->TB_Localizacao->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(list->TB_Localizacao->RecordCount(), 21);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// OK writes the three columns from the boxes: a box the focus never left is
// saved as shown, not left empty (read back empty it would show checked).
TEST_F(RegisterTest, ANewLocationIsSavedWithTheBoxesAsShownWhereverTheFocusIs)
{
    TF_Localizacao_Novo* list = OpenList();
    qint64 code = 0;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        code = e->DBEdit1->text().toLongLong();
        Type(e->DBEdit2, "Box Marcado");
        QTest::mouseClick(e->CheckBox2, Qt::LeftButton);
        ASSERT_EQ(e->ActiveControl(), e->CheckBox2);
        e->B_OK->click();   // a speed button: the focus stays in the box
        e->B_Cancela->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(Row(code), QStringList({"Box Marcado", "1", "0", "1"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RegisterTest, AlteraSavesTheChangedLocationAndCloses)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(2);   // Recapagem: 1, 0, 0
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        EXPECT_TRUE(Editing(list->TB_Localizacao));
        EXPECT_EQ(e->DBEdit1->text(), "2");
        EXPECT_EQ(Boxes(e), QList<bool>({false, true, true}));
        EXPECT_TRUE(e->wwDBLookupComboDlg1->isEnabled());
        EXPECT_EQ(e->ActiveControl(), e->DBEdit1);
        Type(e->DBEdit2, "Recapagem Leste");
        e->CheckBox1->setFocus();
        QTest::keyClick(e->CheckBox1, Qt::Key_Space);
        QTest::keyClick(e->CheckBox1, Qt::Key_Tab);
        e->B_OK->click();
    });
    list->B_Altera->click();
    EXPECT_FALSE(list->Editor()->isVisible());
    EXPECT_EQ(Row(2), QStringList({"Recapagem Leste", "0", "0", "0"}));
    EXPECT_EQ(Rows(), 20);
    EXPECT_EQ(list->TB_Localizacao->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(list->TB_Localizacao->RecNo(), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// 0 checks a box, 1 and only 1 unchecks it, empty reads as 0, and any other
// value leaves the box as the editor's previous use left it.
TEST_F(RegisterTest, AlteraShowsTheInvertedColumnsInTheBoxes)
{
    const struct {
        int code;
        const char* columns;
        QList<bool> boxes;
    } steps[] = {
        {1, "0, 1, 1", {true, false, false}},
        {2, "NULL, NULL, 1", {true, true, false}},
        {3, "2, 2, 2", {true, true, false}},
        {4, "1, 1, 1", {false, false, false}},
        {3, "2, 2, 2", {false, false, false}},
        {5, "2, 0, NULL", {false, true, true}},
    };
    for (const auto& step : steps) {
        const QStringList values = QString::fromLatin1(step.columns).split(QStringLiteral(", "));
        Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = %1, SOLICITA_MOTIVO_RETIRADA = %2, "
                               "EMITE_RELATORIO_GERENCIAL = %3 WHERE CODIGO_LOCALIZACAO = %4")
                    .arg(values[0], values[1], values[2])
                    .arg(step.code));
    }
    TF_Localizacao_Novo* list = OpenList();
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "location " << step.code << ": " << step.columns);
        list->TB_Localizacao->SetRecNo(step.code);
        QList<bool> shown;
        WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
            shown = Boxes(e);
            e->B_Cancela->click();
        });
        list->B_Altera->click();
        EXPECT_EQ(shown, step.boxes);
    }
    EXPECT_EQ(Row(2), QStringList({"Recapagem", "-", "-", "1"})) << "Cancela writes nothing";
}

// OK saves the boxes, but a value a box cannot show (neither 0, 1 nor empty)
// stays as stored unless the user changed that box: the box only kept the
// state of the editor's previous use.
TEST_F(RegisterTest, OkKeepsAValueTheBoxCannotShowUnlessTheUserChangesTheBox)
{
    Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = 2, SOLICITA_MOTIVO_RETIRADA = 2, "
                           "EMITE_RELATORIO_GERENCIAL = NULL WHERE CODIGO_LOCALIZACAO = 4"));
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(1);   // 0, 1, 0
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) { e->B_Cancela->click(); });
    list->B_Altera->click();

    list->TB_Localizacao->SetRecNo(4);
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        ASSERT_EQ(Boxes(e), QList<bool>({true, false, true}));
        QTest::mouseClick(e->CheckBox2, Qt::LeftButton);
        e->B_OK->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(Row(4), QStringList({"Sucata", "2", "0", "0"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Leaving a box writes its column at once, passing through it with Tab
// included; nothing reaches the server before OK.
TEST_F(RegisterTest, LeavingABoxWritesItsColumnInTheRow)
{
    Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET PERMITE_MONTAGEM_PNEU = NULL, SOLICITA_MOTIVO_RETIRADA = NULL, "
                           "EMITE_RELATORIO_GERENCIAL = NULL WHERE CODIGO_LOCALIZACAO = 6"));
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(6);
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        EXPECT_EQ(Boxes(e), QList<bool>({true, true, true}));
        e->CheckBox1->setFocus();
        QTest::keyClick(e->CheckBox1, Qt::Key_Space);
        QTest::keyClick(e->CheckBox1, Qt::Key_Tab);
        ASSERT_EQ(e->ActiveControl(), e->CheckBox2);
        QTest::keyClick(e->CheckBox2, Qt::Key_Tab);
        EXPECT_EQ(list->TB_LocalizacaoPERMITE_MONTAGEM_PNEU->AsVariant(), QVariant(qint64(1)));
        EXPECT_EQ(list->TB_LocalizacaoSOLICITA_MOTIVO_RETIRADA->AsVariant(), QVariant(qint64(0)));
        EXPECT_TRUE(list->TB_LocalizacaoEMITE_RELATORIO_GERENCIAL->IsNull()) << "not left yet";
        EXPECT_EQ(Row(6), QStringList({"Borracharia", "-", "-", "-"}));
        e->B_Cancela->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(Row(6), QStringList({"Borracharia", "-", "-", "-"}));
}

// A location without a code gets one from the server as soon as the editor
// opens; the row is then saved under it.
TEST_F(RegisterTest, AlteraOnALocationWithCodeZeroGivesItAServerCode)
{
    Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO VALUES (0, 'Sem Código', 1, 0, 1)"));
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->First();
    ASSERT_EQ(list->TB_LocalizacaoCODIGO_LOCALIZACAO->AsInteger(), 0);
    qint64 code = 0;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        code = LastServerCode();
        EXPECT_EQ(e->DBEdit1->text(), QString::number(code));
        EXPECT_FALSE(e->wwDBLookupComboDlg1->isEnabled());
        e->B_OK->click();
    });
    list->B_Altera->click();
    EXPECT_GT(code, 20);
    EXPECT_TRUE(Row(0).isEmpty());
    EXPECT_EQ(Row(code), QStringList({"Sem Código", "1", "0", "1"}));
    EXPECT_EQ(Rows(), 21);
}

// Altera on an empty register becomes an insertion; its empty columns show
// as checked boxes and are saved as shown.
TEST_F(RegisterTest, AlteraOnAnEmptyRegisterStartsANewLocation)
{
    EmptyRegister();
    TF_Localizacao_Novo* list = OpenList();
    qint64 code = 0;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        EXPECT_TRUE(Inserting(list->TB_Localizacao));
        code = LastServerCode();
        EXPECT_EQ(e->DBEdit1->text(), QString::number(code));
        EXPECT_EQ(Boxes(e), QList<bool>({true, true, true}));
        Type(e->DBEdit2, "Primeira");
        e->B_OK->click();
    });
    list->B_Altera->click();
    EXPECT_FALSE(list->Editor()->isVisible());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Row(code), QStringList({"Primeira", "0", "0", "0"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Opens the search box of `e` from the code box and answers its dialog:
// moves its grid to `row` (0-based), then OK or Cancel. Returns the row the
// dialog came up on. A question that follows the choice goes to `question`.
int Search(TF_Detalhe_Localizacao_Novo* e, int row, QDialogButtonBox::StandardButton answer,
           std::function<void(QWidget* box)> question = nullptr)
{
    int startRow = -1;
    modal::Expect([=, &startRow](QWidget* dialog) {
        auto* grid = dialog->findChild<TwwDBGrid*>(QStringLiteral("LookupGrid"));
        ASSERT_NE(grid, nullptr);
        startRow = grid->CurrentRow();
        grid->setCurrentIndex(grid->RowIndex(row));
        if (question) modal::Expect(question);
        dialog->findChild<QDialogButtonBox*>()->button(answer)->click();
    });
    // A window manager gives the editor back its activation after a message
    // box over it; the offscreen platform has none.
    e->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([e] { return e->isActiveWindow(); }));
    e->DBEdit1->setFocus();
    QTest::mouseClick(e->wwDBLookupComboDlg1->findChild<QToolButton*>(), Qt::LeftButton);
    return startRow;
}

// The search starts on the location being edited. Looking around and
// choosing nothing leaves the editor as it was, typing included; choosing a
// location moves the list's table to it (here saving the one left, as the
// user answers) and the editor starts over on that row.
TEST_F(RegisterTest, TheSearchBoxMovesTheListToTheChosenLocation)
{
    TF_Localizacao_Novo* list = OpenList();
    list->TB_Localizacao->SetRecNo(3);   // 0, 0, 1
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        Type(e->DBEdit2, "Oficina Mudada");
        EXPECT_EQ(Search(e, 9, QDialogButtonBox::Cancel), 2);
        EXPECT_EQ(list->TB_Localizacao->RecNo(), 3);
        EXPECT_TRUE(Editing(list->TB_Localizacao));
        EXPECT_EQ(e->DBEdit2->text(), "Oficina Mudada");
        EXPECT_EQ(Row(3).value(0), "Oficina Pátio 2") << "nothing saved without a choice";
        EXPECT_EQ(e->ActiveControl(), e->DBEdit1);

        const auto sim = [](QWidget* box) { modal::PressButton(box, QMessageBox::Yes); };
        EXPECT_EQ(Search(e, 6, QDialogButtonBox::Ok, sim), 2);   // Em Trânsito: 1, 1, 1
        EXPECT_EQ(list->TB_Localizacao->RecNo(), 7);
        EXPECT_TRUE(Editing(list->TB_Localizacao));
        EXPECT_EQ(e->DBEdit1->text(), "7");
        EXPECT_EQ(e->DBEdit2->text(), "Em Trânsito");
        EXPECT_EQ(Boxes(e), kNoneChecked);
        EXPECT_EQ(e->ActiveControl(), e->DBEdit1);
        EXPECT_EQ(Row(3).value(0), "Oficina Mudada");

        EXPECT_EQ(Search(e, 9, QDialogButtonBox::Cancel), 6);
        EXPECT_EQ(list->TB_Localizacao->RecNo(), 7) << "still on the row it was on";
        EXPECT_EQ(Boxes(e), kNoneChecked);
        e->B_Cancela->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(list->TB_Localizacao->RecNo(), 7);
    EXPECT_EQ(Row(7), QStringList({"Em Trânsito", "1", "1", "1"}));
    EXPECT_EQ(Rows(), 20);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Choosing another location while the one being edited has changes not saved
// asks first: Sim saves them and moves, Não drops them and moves, Cancelar
// stays on the location with the changes. Nothing is saved without an answer,
// and with nothing changed the choice just moves.
TEST_F(RegisterTest, ChoosingAnotherLocationAsksWhatBecomesOfTheUnsavedChanges)
{
    const struct {
        const char* name;
        QString typed;                         // null: nothing typed
        QMessageBox::StandardButton answer;    // NoButton: no question
        QStringList third;                     // location 3 on the server afterwards
        int recNo;
        QString description;                   // in the editor afterwards
    } cases[] = {
        {"Sim", "Oficina Mudada", QMessageBox::Yes, {"Oficina Mudada", "0", "0", "1"}, 7, "Em Trânsito"},
        {"Não", "Oficina Mudada", QMessageBox::No, {"Oficina Pátio 2", "0", "0", "1"}, 7, "Em Trânsito"},
        {"Cancelar", "Oficina Mudada", QMessageBox::Cancel, {"Oficina Pátio 2", "0", "0", "1"}, 3, "Oficina Mudada"},
        {"a box changed, Não", {}, QMessageBox::No, {"Oficina Pátio 2", "0", "0", "1"}, 7, "Em Trânsito"},
        {"nothing changed", {}, QMessageBox::NoButton, {"Oficina Pátio 2", "0", "0", "1"}, 7, "Em Trânsito"},
    };
    TF_Localizacao_Novo* list = OpenList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->TB_Localizacao->SetRecNo(3);
        QString question;
        QMessageBox::StandardButtons buttons;
        WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
            if (!c.typed.isNull()) Type(e->DBEdit2, c.typed);
            if (c.typed.isNull() && c.answer != QMessageBox::NoButton) {
                e->CheckBox1->setFocus();
                e->CheckBox1->setChecked(false);
            }
            auto answer = [&](QWidget* window) {
                auto* box = static_cast<QMessageBox*>(window);
                question = box->text();
                buttons = box->standardButtons();
                if (c.answer == QMessageBox::Yes) {
                    Screenshot(e, "editor_unsaved_changes");
                    Screenshot(box, "editor_unsaved_changes_question");
                }
                modal::PressButton(box, c.answer);
            };
            Search(e, 6, QDialogButtonBox::Ok, c.answer == QMessageBox::NoButton ? nullptr : std::function<void(QWidget*)>(answer));
            EXPECT_EQ(Row(3), c.third) << "saved only as answered";
            EXPECT_EQ(list->TB_Localizacao->RecNo(), c.recNo);
            EXPECT_TRUE(Editing(list->TB_Localizacao));
            EXPECT_EQ(e->DBEdit2->text(), c.description);
            e->B_Cancela->click();
        });
        list->B_Altera->click();
        EXPECT_EQ(Row(3), c.third) << "Cancela undoes nothing saved before";
        if (c.answer == QMessageBox::NoButton) continue;
        EXPECT_EQ(question, "O registro em edição tem alterações não gravadas. "
                            "Deseja gravá-las antes de passar para o registro escolhido?");
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        Execute(QStringLiteral("UPDATE ZEPRA_FRO.LOCALIZACAO SET DESCRICAO = 'Oficina Pátio 2' WHERE CODIGO_LOCALIZACAO = 3"));
        list->TB_Localizacao->Refresh();
    }
    EXPECT_EQ(Row(7), QStringList({"Em Trânsito", "1", "1", "1"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The search dialog is at most 209 pixels high, frame included.
TEST_F(RegisterTest, TheSearchDialogIsAtMost209PixelsHigh)
{
    TF_Localizacao_Novo* list = OpenList();
    QSize dialogSize;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        modal::Expect([&](QWidget* dialog) {
            dialogSize = dialog->frameGeometry().size();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(e->wwDBLookupComboDlg1->findChild<QToolButton*>(), Qt::LeftButton);
        e->B_Cancela->click();
    });
    list->B_Altera->click();
    EXPECT_LE(dialogSize.height(), 209);
    EXPECT_GE(dialogSize.height(), 150) << "room for a few rows";
}

struct RefusedCase {
    const char* name;
    QString code;          // typed over the server's code; null keeps it
    QString description;
    QString error;         // what reaches the exception hook
    const char* focus;     // the box that gets the focus; null: not stated
    QString fixedCode;     // what the user types next, so that OK goes through
    QString fixedDescription;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedOk : public RegisterTest, public testing::WithParamInterface<RefusedCase> {};

// A refused OK keeps the editor on the same new row with what was typed;
// once corrected, OK saves it.
TEST_P(RefusedOk, KeepsTheTypingAndSavesOnceCorrected)
{
    const RefusedCase& c = GetParam();
    TF_Localizacao_Novo* list = OpenList();
    qint64 savedCode = 0;
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        const qint64 serverCode = LastServerCode();
        if (!c.code.isNull()) Type(e->DBEdit1, c.code);
        Type(e->DBEdit2, c.description);
        e->CheckBox3->setChecked(true);
        e->B_OK->click();

        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(c.error)) << errors[0].toStdString();
        if (c.focus) { EXPECT_EQ(e->ActiveControl()->objectName(), c.focus); }
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(Inserting(list->TB_Localizacao));
        EXPECT_EQ(e->DBEdit1->text(), c.code.isNull() ? QString::number(serverCode) : c.code);
        EXPECT_EQ(e->DBEdit2->text(), c.description);
        EXPECT_EQ(Boxes(e), QList<bool>({false, false, true}));
        EXPECT_EQ(LastServerCode(), serverCode) << "no new code after a refused OK";
        EXPECT_EQ(Rows(), 20);

        if (!c.fixedCode.isNull()) Type(e->DBEdit1, c.fixedCode);
        if (!c.fixedDescription.isNull()) Type(e->DBEdit2, c.fixedDescription);
        savedCode = e->DBEdit1->text().toLongLong();
        e->B_OK->click();
        EXPECT_EQ(errors.size(), 1);
        e->B_Cancela->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(Rows(), 21);
    EXPECT_EQ(Row(savedCode), QStringList({c.fixedDescription.isNull() ? c.description : c.fixedDescription, "1", "1", "0"}));
    EXPECT_EQ(Row(5), QStringList({"Estoque de Pneus Novos", "0", "1", "0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Input, RefusedOk,
    testing::Values(RefusedCase{"EmptyCode", "", "Sem Código", "Field 'Código' must have a value", "DBEdit1", "40", {}},
                    RefusedCase{"EmptyDescription", {}, "", "Field 'Localização' must have a value", "DBEdit2", {}, "Descrita"},
                    RefusedCase{"DuplicateCode", "5", "Duplicada", "ORA-00001", nullptr, "41", {}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The description holds at most 30 characters: the box takes no more.
TEST_F(RegisterTest, TheDescriptionBoxTakesNoMoreThanThirtyCharacters)
{
    TF_Localizacao_Novo* list = OpenList();
    qint64 code = 0;
    const QString typed = QStringLiteral("Depósito de Pneus Recapados da Filial");
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        code = e->DBEdit1->text().toLongLong();
        Type(e->DBEdit2, typed);
        EXPECT_EQ(e->DBEdit2->text(), typed.left(30));
        e->B_OK->click();
        e->B_Cancela->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(Row(code).value(0), typed.left(30));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The code is a number: the box takes the digits typed and drops the rest,
// so no letter ever reaches the field.
TEST_F(RegisterTest, TheCodeBoxTakesOnlyANumber)
{
    TF_Localizacao_Novo* list = OpenList();
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        Type(e->DBEdit1, "4x2a");
        EXPECT_EQ(e->DBEdit1->text(), "42");
        Type(e->DBEdit2, "Com Código Digitado");
        e->B_OK->click();
        e->B_Cancela->click();
    });
    list->B_Novo->click();
    EXPECT_EQ(Row(42).value(0), "Com Código Digitado");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The three yes/no boxes stand apart, their texts whole, inside the window.
TEST_F(RegisterTest, TheYesNoBoxesDoNotCrowdEachOther)
{
    TF_Localizacao_Novo* list = OpenList();
    WhenEditorUp(list, [&](TF_Detalhe_Localizacao_Novo* e) {
        const QList<TCheckBox*> boxes = {e->CheckBox1, e->CheckBox2, e->CheckBox3};
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i]->width(), boxes[i]->sizeHint().width()) << "the whole text of box " << i + 1;
            if (i > 0) {
                EXPECT_GE(boxes[i]->x(), boxes[i - 1]->x() + boxes[i - 1]->sizeHint().width() + 8) << "box " << i + 1;
            }
        }
        EXPECT_LE(boxes.last()->geometry().right(), e->ClientWidth());
        Screenshot(e, "editor_yes_no_boxes");
        e->B_Cancela->click();
    });
    list->B_Novo->click();
}

}  // namespace
