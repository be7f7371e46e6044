/*
 * Tests the record-editor frame TF_Detail_Grid through LocationEditor, a concrete window over the
 * demo server's location table. Each test queues its steps with WhenUp or modal::Expect before
 * calling a blocking entry point (NovoRegistro, AlteraRegistro, ConsultaRegistro or ShowModal).
 * The steps run while the editor is modal, and the checks after the call see the state once it has
 * closed. The fixture marks both bound fields required, so OK with an empty box raises an
 * exception. That exception reaches the application's OnException hook and lands in errors. Rows
 * and Stored query the server directly, so they see only what was posted, never the table's
 * pending buffer.
 */
#include "framework/C_Detail_Grid.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/label.h"
#include "tests/framework/screenshot.h"
#include "tests/support/demoserver.h"
#include "tests/support/modal.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A record editor as a concrete window makes one, over the caller's
// location table: code and description boxes and one unbound check box.
class LocationEditor : public TF_Detail_Grid {
public:
    // Builds the window in code: two edits bound by field name to a data source with no dataset
    // yet, since SetUp attaches the table after CreateForm, and one check box bound to no field.
    // OnCreate names code as PrimeiroCampo, and the tests expect that box to be the active control
    // on entry and after each saved new record.
    LocationEditor(QObject* owner) : TF_Detail_Grid(owner)
    {
        setObjectName("F_Editor_Teste");
        SetCaption("Detalhe Localização");
        SetClientSize(486, 141);
        source = new TDataSource(this);
        auto* label = new TLabel(this);
        SetBounds(label, 59, 22, 33, 13);
        label->SetCaption("Código");
        code = new TDBEdit(this);
        SetBounds(code, 98, 18, 46, 21);
        code->SetDataSource(source);
        code->SetDataField("CODIGO_LOCALIZACAO");
        description = new TDBEdit(this);
        SetBounds(description, 98, 45, 383, 21);
        description->SetDataSource(source);
        description->SetDataField("DESCRICAO");
        box = new TCheckBox(this);
        SetBounds(box, 99, 74, 116, 17);
        box->SetCaption("Permite Montagem");
        OnCreate = [this](QObject*) { PrimeiroCampo = code; };
    }
    TDataSource* source;
    TDBEdit* code;
    TDBEdit* description;
    TCheckBox* box;
};

// Opens the location table, marks CODIGO_LOCALIZACAO and DESCRICAO required, then creates the
// editor and points its source at the table. Members are destroyed in reverse order of
// declaration, so the editor and table go before the demo server they read from.
class DetailGrid : public testing::Test {
protected:
    void SetUp() override
    {
        // Collecting messages instead of showing them lets a test compare the exact text of a
        // failed OK.
        application.OnException = [this](QObject*, const Exception& e) { errors << e.Message(); };
        table.SetDatabaseName("Data_Base");
        table.SetTableName("ZEPRA_FRO.LOCALIZACAO");
        table.Open();
        table.FieldByName("CODIGO_LOCALIZACAO")->SetRequired(true);
        table.FieldByName("DESCRICAO")->SetRequired(true);
        editor = CreateForm<LocationEditor>(&application);
        editor->source->SetDataSet(&table);
    }
    // Counts on the server, so an insert still pending in table is not included.
    int Rows() { return server.Scalar("SELECT COUNT(*) FROM ZEPRA_FRO.LOCALIZACAO").toInt(); }
    QString Stored(int code)
    {
        return server.Scalar("SELECT DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = :c", {{"c", code}}).toString();
    }
    // Runs `steps` once the editor is up and activated.
    void WhenUp(std::function<void(LocationEditor*)> steps)
    {
        // modal::Expect runs the callback once the next modal window is up; the steps start only
        // after the editor is also the active window.
        modal::Expect([this, steps](QWidget*) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return editor->isActiveWindow(); }));
            steps(editor);
        });
    }
    // Selecting all first makes typing replace the box's content. Empty text is sent as Backspace
    // because keyClicks with an empty string sends nothing. box must derive from QLineEdit, as
    // TDBEdit does here.
    static void Type(QWidget* box, const QString& text)
    {
        box->setFocus();
        static_cast<QLineEdit*>(box)->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
    // True while the table holds an unposted edit or insert.
    bool Pending() const
    {
        return table.State() == TDataSetState::dsEdit || table.State() == TDataSetState::dsInsert;
    }

    DemoServer server;
    TApplication application;
    TTable table;
    QStringList errors;
    LocationEditor* editor = nullptr;
};

// New mode: OK posts the record, keeps the window and starts a fresh insert with focus back on
// code; Cancela then drops the half-typed record 32.
TEST_F(DetailGrid, NewModeSavesAndStartsTheNextRecordUntilCancela)
{
    WhenUp([this](LocationEditor* e) {
        EXPECT_EQ(table.State(), TDataSetState::dsInsert);
        EXPECT_EQ(e->ActiveControl(), e->code);
        EXPECT_FALSE(e->Confirmado);
        Type(e->code, "31");
        Type(e->description, "Galpao Norte");
        e->B_OK->click();
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_TRUE(e->isVisible()) << "the window stays for the next entry";
        EXPECT_EQ(table.State(), TDataSetState::dsInsert);
        EXPECT_EQ(e->code->text(), "");
        EXPECT_EQ(e->ActiveControl(), e->code);
        Type(e->code, "32");
        e->B_Cancela->click();
    });
    // NovoRegistro blocks until the editor closes and returns mrCancel even though one record was
    // saved.
    EXPECT_EQ(editor->NovoRegistro(&table), mrCancel);
    EXPECT_EQ(Stored(31), "Galpao Norte");
    // The table starts with 20 rows; only 31 was posted, so 20 + 1 = 21.
    EXPECT_EQ(Rows(), 21) << "the unsaved second record was dropped";
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    // Modo and DataSetRegistro keep the values of the last call after the window has closed.
    EXPECT_EQ(editor->Modo, QChar('N'));
    EXPECT_EQ(editor->DataSetRegistro, &table) << "kept after closing";
}

// Alter mode: record 2 opens in dsEdit, and a single successful OK posts and closes the window.
// The call still returns mrCancel, while Confirmado records that OK was pressed.
TEST_F(DetailGrid, AlterModeSavesAtTheFirstOkAndCloses)
{
    table.SetRecNo(2);
    WhenUp([this](LocationEditor* e) {
        EXPECT_EQ(table.State(), TDataSetState::dsEdit);
        EXPECT_EQ(e->description->text(), "Recapagem");
        Type(e->description, "Recapagem Leste");
        e->B_OK->click();
    });
    EXPECT_EQ(editor->AlteraRegistro(&table), mrCancel);
    EXPECT_EQ(Stored(2), "Recapagem Leste");
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(editor->Confirmado);
}

// One way of leaving the editor: mode 'N' or 'A', whether OK is pressed first, whether that OK
// fails on an empty description, and the action that leaves.
struct LeaveCase {
    const char* name;
    QChar mode;
    bool okFirst;           // press OK once before leaving
    bool failingOk;         // ... with an empty description
    std::function<void(LocationEditor*)> leave;
};
// Lets gtest print the case's name rather than its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class DetailGridLeaving : public DetailGrid, public testing::WithParamInterface<LeaveCase> {};

// Whatever way the editor is left, nothing it started stays pending in the
// caller's dataset; rows already saved stay saved.
TEST_P(DetailGridLeaving, LeavesNothingPendingInTheCallersDataSet)
{
    const LeaveCase& c = GetParam();
    // Record 4 is stored on the server with the description "Sucata", which the checks below
    // expect unless an alter was saved.
    table.SetRecNo(4);
    WhenUp([&](LocationEditor* e) {
        if (c.mode == QChar('N'))
            Type(e->code, "41");
        // An empty description makes OK raise the required-field error, so nothing is posted.
        Type(e->description, c.failingOk ? "" : "Mudada");
        if (c.okFirst) {
            e->B_OK->click();
            EXPECT_TRUE(e->Confirmado) << "OK sets it, failing or not";
            EXPECT_EQ(errors.size(), c.failingOk ? 1 : 0);
            // Pending holds after either OK. A successful OK in new mode has already started the
            // next insert, and a failed OK leaves the record unposted.
            EXPECT_TRUE(Pending());
        }
        c.leave(e);
    });
    if (c.mode == QChar('N'))
        editor->NovoRegistro(&table);
    else
        editor->AlteraRegistro(&table);

    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(Pending());
    // Only a successful OK saves. NewCloseBoxAfterOk saves, so Rows is 21.
    // AlterCloseBoxAfterFailedOk does not, so Rows stays 20 and Stored(4) stays "Sucata".
    const bool saved = c.okFirst && !c.failingOk;
    EXPECT_EQ(Rows(), c.mode == QChar('N') && saved ? 21 : 20);
    EXPECT_EQ(Stored(4), c.mode == QChar('A') && saved ? "Mudada" : "Sucata");
    // RecordCount equal to the server's count shows the dataset was refreshed or cancelled back,
    // not left with a phantom row.
    EXPECT_EQ(table.RecordCount(), Rows()) << "the caller's dataset shows what the server holds";
}

// The two ways out: the Cancela button, or closing the window as its close box does.
const auto kCancela = [](LocationEditor* e) { e->B_Cancela->click(); };
const auto kCloseBox = [](LocationEditor* e) { e->close(); };

// The name generator uses each case's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Ways, DetailGridLeaving,
    testing::Values(LeaveCase{"NewCancela", 'N', false, false, kCancela},
                    LeaveCase{"NewCloseBox", 'N', false, false, kCloseBox},
                    LeaveCase{"NewCloseBoxAfterOk", 'N', true, false, kCloseBox},
                    LeaveCase{"NewCancelaAfterOk", 'N', true, false, kCancela},
                    LeaveCase{"NewCloseBoxAfterFailedOk", 'N', true, true, kCloseBox},
                    LeaveCase{"AlterCancela", 'A', false, false, kCancela},
                    LeaveCase{"AlterCloseBox", 'A', false, false, kCloseBox},
                    LeaveCase{"AlterCloseBoxAfterFailedOk", 'A', true, true, kCloseBox},
                    LeaveCase{"AlterCancelaAfterFailedOk", 'A', true, true, kCancela}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// A failed OK keeps the window open and moves focus to the first empty required field. The typed
// code, 51, stays in the record buffer.
TEST_F(DetailGrid, FailedOkKeepsTheEditorOnTheSameRecord)
{
    WhenUp([this](LocationEditor* e) {
        Type(e->code, "51");
        e->B_OK->click();
        EXPECT_EQ(errors, QStringList({"Field 'DESCRICAO' must have a value"}));
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->ActiveControl(), e->description) << "the empty required field takes the focus";
        EXPECT_EQ(table.FieldByName("CODIGO_LOCALIZACAO")->AsInteger(), 51);
        e->B_Cancela->click();
    });
    editor->NovoRegistro(&table);
}

// Consult mode leaves the dataset browsing and disables the controls that take focus, but not the
// toolbar or its buttons; OK still returns mrCancel. The second pass shows that a later
// AlteraRegistro on the same editor does not enable them again.
TEST_F(DetailGrid, ConsultModeDisablesTheTabStopsForGood)
{
    WhenUp([this](LocationEditor* e) {
        EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(e->code->isEnabled());
        EXPECT_FALSE(e->description->isEnabled());
        EXPECT_FALSE(e->box->isEnabled());
        EXPECT_TRUE(e->B_OK->isEnabled());
        EXPECT_TRUE(e->B_Cancela->isEnabled()) << "speed buttons are no tab stops";
        EXPECT_TRUE(e->ToolBar1->isEnabled());
        e->B_OK->click();
    });
    EXPECT_EQ(editor->ConsultaRegistro(&table), mrCancel);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);

    WhenUp([this](LocationEditor* e) {
        EXPECT_EQ(table.State(), TDataSetState::dsEdit);
        EXPECT_FALSE(e->code->isEnabled()) << "never re-enabled by the frame";
        e->B_Cancela->click();
    });
    editor->AlteraRegistro(&table);
}

// With no record to alter, AlteraRegistro opens an insert instead.
TEST_F(DetailGrid, AlterOnAnEmptyDataSetStartsANewRecord)
{
    table.Close();
    server.Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO_CONTABIL");   // the accounting would refuse the wipe
    server.Execute("DELETE FROM ZEPRA_FRO.LOCALIZACAO");
    table.Open();
    WhenUp([this](LocationEditor* e) {
        EXPECT_EQ(table.State(), TDataSetState::dsInsert);
        e->B_Cancela->click();
    });
    editor->AlteraRegistro(&table);
}

// ShowModal called directly, with no dataset from an entry point, shows a critical box and emits
// terminateRequested once. It raises no exception and returns mrCancel with the window hidden.
TEST_F(DetailGrid, ShowingWithoutADataSetWarnsAndAsksToTerminate)
{
    QSignalSpy terminate(&application, &TApplication::terminateRequested);
    // The box comes up over the editor while it activates.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    modal::Expect([&](QWidget*) {
        QMessageBox* box = nullptr;
        // The box opens during the editor's activation, so the callback waits until the active
        // modal widget is a QMessageBox rather than taking the first window up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }));
        text = box->text();
        icon = box->icon();
        modal::PressButton(box, QMessageBox::Ok);
    });
    EXPECT_EQ(editor->ShowModal(), mrCancel);
    EXPECT_EQ(text, "Procedimento inválido de ativação do formulário.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(terminate.count(), 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(editor->isVisible());
}

// Enter inside a bound edit leaves focus there. Sent to the window itself with no control focused,
// it moves to the first tab stop, which is code.
TEST_F(DetailGrid, EnterInABoundBoxKeepsItsOwnMeaning)
{
    WhenUp([this](LocationEditor* e) {
        QTest::keyClick(e->code, Qt::Key_Return);
        EXPECT_EQ(e->ActiveControl(), e->code);
        e->ActiveControl()->clearFocus();
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(e->ActiveControl(), e->code) << "Enter sent to the window moves to the first tab stop";
        e->B_Cancela->click();
    });
    editor->NovoRegistro(&table);
}

// Checks the bare frame's design-time caption, size, fixed border, window buttons and toolbar
// layout, then saves a screenshot.
TEST(DetailGridFrame, LayoutAsDesigned)
{
    TApplication application;
    auto* frame = CreateForm<TF_Detail_Grid>(&application);
    EXPECT_EQ(frame->Caption(), "Inserir o nome");
    EXPECT_EQ(frame->size(), QSize(461, 252));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "fixed single border";
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(frame->KeyPreview());
    EXPECT_EQ(frame->ToolBar1->geometry(), QRect(0, 223, 461, 29));
    EXPECT_EQ(frame->B_OK->geometry(), QRect(0, 2, 76, 25));
    EXPECT_EQ(frame->B_Cancela->geometry(), QRect(76, 2, 76, 25));
    EXPECT_EQ(frame->B_OK->Caption(), "&OK");
    EXPECT_EQ(frame->B_Cancela->Caption(), "&Cancela");
    EXPECT_EQ(frame->B_OK->iconSize(), QSize(18, 18));
    EXPECT_EQ(frame->B_OK->toolTip(), "");
    Screenshot(frame, "F_Detail_Grid");
}

}  // namespace
