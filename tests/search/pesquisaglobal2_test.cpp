// The field and operator search dialog: the statement it builds for each
// search and sort, what Open returns, and its failures.
#include "tests/search/searchtest.h"
#include "tests/support/modal.h"

#include <QTest>

namespace {

// The caller's statement in most tests: the 20 demo locations plus the 3 rows the fixture adds, 23
// in all, with CODIGO_LOCALIZACAO as column 1 and DESCRICAO as column 2.
const QString kLocais = QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");

class PesquisaGlobal2Test : public SearchTest {
protected:
    PesquisaGlobal2Test()
    {
        // Codes 31 and 32 both hold PNEU in capitals, so a capitals search on DESCRICAO finds just
        // these two; code 33 holds a quote and accented letters for the quoting cases.
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (32, 'PNEU RECAPADO')"));
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (31, 'PNEUS USADOS')"));
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (33, 'Pátio D''Ávila')"));
    }
    TF_PesquisaGlobal2* dialog = F_PesquisaGlobal2;
};

// Open(kLocais, 1, 2, 1, true) returns column 1 and preselects field 2, DESCRICAO; after the PNEU
// search the first title sorts 31 before 32, and the second search, CODIGO_LOCALIZACAO >= 10,
// keeps that sort, so the current row on OK is code 10.
TEST_F(PesquisaGlobal2Test, SearchThenSortThenSearchAgainAsTheWorkedExample)
{
    QStringList afterSort, afterSecond, shown;
    WhenUp(dialog, [&] {
        EXPECT_EQ(dialog->ComboBox1->Items(), QStringList({"CODIGO_LOCALIZACAO", "DESCRICAO"}));
        EXPECT_EQ(dialog->ComboBox1->Text(), "DESCRICAO");
        EXPECT_EQ(dialog->ComboBox2->Text(), "Contendo");
        EXPECT_EQ(dialog->Query->RecordCount(), 23) << "the caller's statement runs unfiltered";
        EXPECT_TRUE(dialog->Word_Search->hasFocus());
        // Real key presses go through the box's own key handling, which the next check shows turns
        // letters into capitals.
        Type(dialog->Word_Search, QStringLiteral("pneu"));
        EXPECT_EQ(dialog->Word_Search->Text(), "PNEU") << "typed letters become capitals";
        dialog->B_Pesquisa->click();
        ClickTitle(dialog->DBGrid1, 0);
        afterSort = Lines(dialog->Query);
        shown = Column(dialog->DBGrid1, 0);

        // The second search changes field, operator and letter case; '>=' is found by its text
        // rather than by a fixed index.
        dialog->ComboBox1->SetItemIndex(0);
        dialog->ComboBox2->SetItemIndex(dialog->ComboBox2->Items().indexOf(">="));
        dialog->Word_Search->SetText(QStringLiteral("10"));
        dialog->RadioIdentico->click();
        dialog->B_Pesquisa->click();
        afterSecond = Lines(dialog->Query);
        dialog->B_OK->click();
    });
    // Open blocks until OK; the steps run inside it through WhenUp, so the captured lists are read
    // only after it returns.
    const QVariant chosen = dialog->Open(kLocais, 1, 2, 1, true);

    EXPECT_EQ(afterSort, QStringList({"SELECT * FROM (", kLocais, ")", "/* Clausula WHERE */", "WHERE \"DESCRICAO\" LIKE '%PNEU%' ",
                                      "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_LOCALIZACAO\""}));
    EXPECT_EQ(shown, QStringList({"31", "32"}));
    // mid(3) skips the three wrapping lines; the new condition replaces the PNEU one while the
    // ORDER BY from the title click stays.
    EXPECT_EQ(afterSecond.mid(3), QStringList({"/* Clausula WHERE */", "WHERE \"CODIGO_LOCALIZACAO\" >= '10' ",
                                               "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_LOCALIZACAO\""}));
    EXPECT_EQ(chosen.typeId(), QMetaType::LongLong) << "the column's own type";
    EXPECT_EQ(chosen.toLongLong(), 10);
    EXPECT_FALSE(dialog->Query->Active());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Predicado builds only the operator and value part: the value loses outer blanks but keeps inner
// ones, each single quote is doubled so ' OR 1=1 -- stays inside the literal, Contendo, Iniciado
// and Finalizado put % on both, the right or the left side, and an empty operator leaves just a
// blank before the quoted value; every predicate ends in one blank.
TEST_F(PesquisaGlobal2Test, PredicateOfEachOperatorWithTheValueTrimmedAndItsQuotesDoubled)
{
    const struct {
        const char* operador;
        const char* valor;
        const char* predicado;
    } cases[] = {
        {"Contendo", " PNEU\t", "LIKE '%PNEU%' "},
        {"Contendo", "", "LIKE '%%' "},
        {"Iniciado", "a b", "LIKE 'a b%' "},
        {"Finalizado", "x", "LIKE '%x' "},
        {">=", "10", ">= '10' "},
        {"<>", "D'Ávila", "<> 'D''Ávila' "},
        {"=", "' OR 1=1 --", "= ''' OR 1=1 --' "},
        {"", "7", " '7' "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(dialog->Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor)), QString::fromUtf8(c.predicado));
    }
}

// The letter-case choice changes only the value, and only the letters a-z.
TEST_F(PesquisaGlobal2Test, LetterCaseChoiceAndQuotesInTheValue)
{
    // achados lists codes in unsorted grid order; RadioMinuscula lowers only a-z, so É stays a
    // capital, and the column is compared as stored, with no Lower around it.
    const struct {
        const char* escolha;
        const char* texto;
        const char* linha;
        QStringList achados;
    } cases[] = {
        {"RadioMaiuscula", "pneu", "WHERE \"DESCRICAO\" LIKE '%PNEU%' ", {"32", "31"}},
        {"RadioMinuscula", "PNEU", "WHERE \"DESCRICAO\" LIKE '%pneu%' ", {}},
        {"RadioMinuscula", "ÉSTOQUE", "WHERE \"DESCRICAO\" LIKE '%Éstoque%' ", {}},
        {"RadioIdentico", "Pneu", "WHERE \"DESCRICAO\" LIKE '%Pneu%' ", {"5"}},
        {"RadioIdentico", "D'Á", "WHERE \"DESCRICAO\" LIKE '%D''Á%' ", {"33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        QStringList lines, found;
        WhenUp(dialog, [&] {
            dialog->findChild<QAbstractButton*>(QLatin1String(c.escolha))->click();
            dialog->Word_Search->SetText(QString::fromUtf8(c.texto));
            dialog->B_Pesquisa->click();
            lines = Lines(dialog->Query);
            found = Column(dialog->DBGrid1, 0);
            dialog->B_Cancela->click();
        });
        EXPECT_TRUE(dialog->Open(kLocais, 1, 2, 1, true).isNull()) << "Cancela gives Null";
        // Six lines: the three wrapping ones, the WHERE marker, the condition and the ORDER BY
        // marker, with no ORDER BY since no title was clicked.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[4], QString::fromUtf8(c.linha));
        EXPECT_EQ(found, c.achados);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Enter in the value box searches once and moves to the grid; F3 searches;
// a second search replaces the first condition and keeps the sort. The
// keypad's Enter is Enter.
TEST_F(PesquisaGlobal2Test, EnterAndF3SearchKeepingTheSort)
{
    for (const Qt::KeyboardModifier keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
        SCOPED_TRACE(keypad ? "the keypad's Enter" : "Enter");
        const Qt::Key enter = keypad ? Qt::Key_Enter : Qt::Key_Return;
        QString firstSearch;
        QStringList lines;
        int found = -1;
        WhenUp(dialog, [&] {
            // Sorting by title 1, DESCRICAO, before any search shows that the sort survives both
            // the Enter and the F3 search.
            ClickTitle(dialog->DBGrid1, 1);
            dialog->Word_Search->setFocus();
            dialog->Word_Search->SetText(QStringLiteral("RECAP"));
            QTest::keyClick(dialog->Word_Search, enter, keypad);
            firstSearch = Lines(dialog->Query).value(4);
            EXPECT_TRUE(dialog->DBGrid1->hasFocus());
            EXPECT_TRUE(dialog->isVisible()) << "Enter in the value box is no OK";
            dialog->Word_Search->SetText(QStringLiteral("PNEU"));
            QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
            lines = Lines(dialog->Query);
            found = dialog->Query->RecordCount();
            QTest::keyClick(dialog->DBGrid1, enter, keypad);
        });
        // Open(kLocais, 2, ...) returns DESCRICAO; of the two PNEU rows sorted by DESCRICAO, 'PNEU
        // RECAPADO' comes first because a blank sorts before S, so it is current.
        EXPECT_EQ(dialog->Open(kLocais, 2, 2, 1, true).toString(), "PNEU RECAPADO") << "sorted by DESCRICAO; Enter in the grid is OK";
        EXPECT_EQ(firstSearch, "WHERE \"DESCRICAO\" LIKE '%RECAP%' ");
        EXPECT_EQ(lines.mid(3), QStringList({"/* Clausula WHERE */", "WHERE \"DESCRICAO\" LIKE '%PNEU%' ", "/* Clausula ORDER BY */",
                                             "ORDER BY \"DESCRICAO\""}));
        EXPECT_EQ(found, 2);
    }
}

// A rejected search reaches the exception hook and leaves the dialog open
// with the query closed; OK then gives Null, never a row of before.
TEST_F(PesquisaGlobal2Test, ARejectedSearchLeavesTheDialogOpenAndOkGivesNull)
{
    bool open = false;
    WhenUp(dialog, [&] {
        dialog->Word_Search->SetText(QStringLiteral("X"));
        dialog->B_Pesquisa->click();   // no field chosen: an empty column name
        open = dialog->isVisible() && !dialog->Query->Active();
        ClickTitle(dialog->DBGrid1, 0);   // no columns left to click
        dialog->B_OK->click();
    });
    // Field 0 in Open leaves ComboBox1 without a field.
    EXPECT_TRUE(dialog->Open(kLocais, 1, 0, 1, true).isNull());
    EXPECT_TRUE(open);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("ORA-")) << errors[0].toStdString();
}

// With the fifth argument false, the search panel and F3 are off and the value box gets no focus;
// a title click and OK still work, and column 2 of the first row by DESCRICAO is returned.
TEST_F(PesquisaGlobal2Test, WithoutTheSearchPanelOnlySortingAndChoosingRemain)
{
    dialog->Word_Search->SetText(QStringLiteral("MANTIDO"));
    dialog->RadioMinuscula->SetChecked(true);
    bool panel = true, f3 = true, focus = true;
    WhenUp(dialog, [&] {
        panel = dialog->Panel1->isVisible() || dialog->B_Pesquisa->isVisible();
        f3 = dialog->Pesquisar1->Enabled();
        focus = dialog->Word_Search->hasFocus();
        ClickTitle(dialog->DBGrid1, 1);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(kLocais, 2, 1, 1, false).toString(), "Aguardando Inspeção");
    EXPECT_FALSE(panel);
    EXPECT_FALSE(f3);
    EXPECT_FALSE(focus);
    EXPECT_EQ(dialog->Word_Search->Text(), "MANTIDO") << "Open resets neither the value nor the letter case";
    EXPECT_TRUE(dialog->RadioMinuscula->Checked());
}

TEST_F(PesquisaGlobal2Test, TheCallersMarkersAndARejectedStatement)
{
    // The caller's statement already holds both markers; the dialog still wraps it whole and adds
    // its own marker lines after it, leaving the caller's text as it was.
    const QString marcado = kLocais + QStringLiteral(" /* Clausula WHERE */ /* Clausula ORDER BY */");
    QStringList lines;
    WhenUp(dialog, [&] {
        dialog->Word_Search->SetText(QStringLiteral("PNEU"));
        dialog->B_Pesquisa->click();
        ClickTitle(dialog->DBGrid1, 0);
        lines = Lines(dialog->Query);
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(marcado, 1, 2, 1, true).toLongLong(), 31);
    EXPECT_EQ(lines, QStringList({"SELECT * FROM (", marcado, ")", "/* Clausula WHERE */", "WHERE \"DESCRICAO\" LIKE '%PNEU%' ",
                                  "/* Clausula ORDER BY */", "ORDER BY \"CODIGO_LOCALIZACAO\""}));

    // A statement the server rejects makes Open throw EDatabaseError before the dialog shows, so
    // no WhenUp is set and no modal handler may be left pending.
    EXPECT_THROW(dialog->Open(QStringLiteral("SELECT NADA FROM ZEPRA_FRO.LOCALIZACAO"), 1, 1, 1, true), EDatabaseError);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(modal::Pending(), 0);
}

// Thousands of rows: Ctrl+End reaches the last one without the grid having
// read those before it, and OK returns the row chosen there.
TEST_F(PesquisaGlobal2Test, OkAfterCtrlEndReturnsTheRowChosenThere)
{
    // Joining the table with itself three times gives 23 × 23 × 23 = 12167 rows, each code packing
    // A×10000 + B×100 + C, so the last row by code is 333333 (33, 33, 33).
    const QString cubo = QStringLiteral("SELECT A.CODIGO_LOCALIZACAO * 10000 + B.CODIGO_LOCALIZACAO * 100 + C.CODIGO_LOCALIZACAO AS CODIGO, "
                                        "C.DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B, ZEPRA_FRO.LOCALIZACAO C ORDER BY 1");
    const int rows = 23 * 23 * 23;
    int recNo = 0, shown = 0, current = 0;
    WhenUp(dialog, [&] {
        dialog->DBGrid1->setFocus();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_End, Qt::ControlModifier);
        recNo = dialog->Query->RecNo();
        shown = dialog->DBGrid1->Rows();
        // Up moves to the row before the last: zero-based grid index rows − 2, code 33×10000 +
        // 33×100 + 32 = 333332.
        QTest::keyClick(dialog->DBGrid1, Qt::Key_Up);
        current = dialog->DBGrid1->CurrentRow();
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(cubo, 1, 2, 1, true).toLongLong(), 333332);
    EXPECT_EQ(recNo, rows);
    EXPECT_EQ(shown, rows);
    EXPECT_EQ(current, rows - 2);
}

}  // namespace
