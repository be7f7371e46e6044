// The pattern search dialog and OrdenaGrid: the pattern given to
// :WordSearch, the statement rewritten by title clicks, and the recovery.
#include "tests/search/searchtest.h"
#include "tests/support/modal.h"

#include <QTest>

namespace {

// The caller's statement must hold the :WordSearch parameter, which the dialog fills with the
// pattern built from the value box.
const QString kPadrao =
    QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO WHERE DESCRICAO LIKE :WordSearch");

class PesquisaGlobalTest : public SearchTest {
protected:
    PesquisaGlobalTest()
    {
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (31, 'PNEUS USADOS')"));
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (32, 'A PNEU RECAPADO')"));
    }
    // The caller's part: the statement and the settings.
    void Prepare(const QString& sql, int coluna = 1, bool exibe = true)
    {
        // Clearing first replaces any statement left from an earlier case, since the same dialog
        // serves every case in a test.
        dialog->Query->SQL().Clear();
        dialog->Query->SQL().Add(sql);
        dialog->ColunaRetorno = coluna;
        dialog->ExibePesquisa = exibe;
    }
    QString WordSearch() const { return dialog->Query->ParamByName(QStringLiteral("WordSearch")).AsString(); }

    TF_PesquisaGlobal* dialog = F_PesquisaGlobal;
};

// Clicks on titles 1, 1 and 0 sort by DESCRICAO, remove that sort, then sort by
// CODIGO_LOCALIZACAO; each rewrite lower-cases the outer where, adds one blank before it and keeps
// :WordSearch and its value, so the rows stay 31 and 32.
TEST_F(PesquisaGlobalTest, PatternThenTitleClicksAsTheWorkedExample)
{
    Prepare(kPadrao);
    QStringList seen;   // "WordSearch", then the statement, after each step
    WhenUp(dialog, [&] {
        EXPECT_EQ(dialog->Word_Search->Text(), "");
        seen << WordSearch();
        QTest::keyClicks(dialog->Word_Search, QStringLiteral("pneu"));
        dialog->B_Pesquisa->click();
        seen << WordSearch() << Column(dialog->DBGrid1, 0).join(u',');
        for (int column : {1, 1, 0}) {
            ClickTitle(dialog->DBGrid1, column);
            seen << dialog->Query->SQL().Text();
        }
        seen << WordSearch() << Column(dialog->DBGrid1, 0).join(u',');
        QTest::keyClick(dialog->Word_Search, Qt::Key_Enter, Qt::KeypadModifier);   // Enter, the keypad's too, is OK here
    });
    // With ColunaRetorno 1, the current row's code, 31, is returned.
    const QVariant chosen = dialog->Open();
    // Each sort leaves one more blank before the clauses.
    const auto base = [](int blanks) {
        return QStringLiteral("SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO") + QString(blanks, u' ') +
               QStringLiteral("where DESCRICAO LIKE :WordSearch");
    };
    // On showing, the empty box gives %% in the default mode; PNEU in capitals matches only 31 and
    // 32, since the demo rows' Pneus differs in case.
    EXPECT_EQ(seen, QStringList({"%%", "%PNEU%", "31,32", base(2) + " order by \"DESCRICAO\"\n", base(3) + "\n",
                                 base(4) + " order by \"CODIGO_LOCALIZACAO\"\n", "%PNEU%", "31,32"}));
    EXPECT_EQ(chosen.toLongLong(), 31);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Every showing starts from an empty box; the mode keeps the user's choice;
// only the letters a-z become capitals; % and _ stay wildcards.
TEST_F(PesquisaGlobalTest, PatternOfEachMode)
{
    // aoMostrar is the pattern set on showing from the emptied box, %% for RadioButton1 and one %
    // for the others; padrao drops outer blanks and keeps ç, ã, _ and % as typed, capitalising
    // only o and x.
    const struct {
        const char* modo;
        const char* texto;
        const char* aoMostrar;
        const char* padrao;
    } cases[] = {
        {"RadioButton1", "  pneu ", "%%", "%PNEU%"},
        {"RadioButton2", "  pneu ", "%", "PNEU%"},
        {"RadioButton3", "  pneu ", "%", "%PNEU"},
        {"RadioButton2", "ção_%x", "%", "çãO_%X%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        // The mode and a stale value are set before Prepare, to show that showing keeps the mode
        // and empties the box.
        dialog->findChild<QAbstractButton*>(QLatin1String(c.modo))->click();
        dialog->Word_Search->SetText(QStringLiteral("antes"));
        Prepare(kPadrao);
        QString shown, pattern;
        WhenUp(dialog, [&] {
            shown = WordSearch();
            dialog->Word_Search->SetText(QString::fromUtf8(c.texto));
            QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
            pattern = WordSearch();
            dialog->B_Cancela->click();
        });
        EXPECT_TRUE(dialog->Open().isNull());
        EXPECT_EQ(shown, QString::fromUtf8(c.aoMostrar));
        EXPECT_EQ(pattern, QString::fromUtf8(c.padrao));
    }
}

// OrdenaGrid cuts the statement at its outer WHERE and ORDER BY only.
TEST_F(PesquisaGlobalTest, OrdenaGridCutsAtTheOuterClausesOnly)
{
    const QString from = QStringLiteral(" FROM ZEPRA_FRO.LOCALIZACAO");
    // sorted is the one line after a click: the cut is at the outer WHERE and ORDER BY, ignoring
    // those in the subquery, a quoted text or a block comment; an old ORDER BY and a trailing line
    // comment are dropped, where is lower-cased and the new order by on the quoted name is
    // appended.
    const struct {
        const char* name;
        QString sql;
        int column;
        QString sorted;
    } cases[] = {
        {"neither clause", "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from, 1,
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + "\n order by \"DESCRICAO\""},
        {"ORDER BY only", "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + " ORDER BY 2 DESC", 0,
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + "  order by \"CODIGO_LOCALIZACAO\""},
        {"a column named NOWHERE", "SELECT CODIGO_LOCALIZACAO AS NOWHERE, DESCRICAO" + from + " WHERE CODIGO_LOCALIZACAO < 3", 0,
         "SELECT CODIGO_LOCALIZACAO AS NOWHERE, DESCRICAO" + from + "  where CODIGO_LOCALIZACAO < 3 order by \"NOWHERE\""},
        {"a subquery with its own WHERE and ORDER BY",
         "SELECT * FROM (SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + " WHERE CODIGO_LOCALIZACAO < 3 ORDER BY 1) X", 1,
         "SELECT * FROM (SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + " WHERE CODIGO_LOCALIZACAO < 3 ORDER BY 1) X\n order by \"DESCRICAO\""},
        {"the words in a text and a comment",
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO /* where */" + from + " WHERE DESCRICAO <> 'order by' ORDER BY 1", 1,
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO /* where */" + from + "  where DESCRICAO <> 'order by' order by \"DESCRICAO\""},
        {"a condition ending in a comment", "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + " WHERE CODIGO_LOCALIZACAO < 3 -- os primeiros", 1,
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + "  where CODIGO_LOCALIZACAO < 3 order by \"DESCRICAO\""},
        {"a condition ending in a comment before ORDER BY",
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + "\nWHERE CODIGO_LOCALIZACAO < 3 -- os primeiros\nORDER BY 1 DESC", 1,
         "SELECT CODIGO_LOCALIZACAO, DESCRICAO" + from + "\n where CODIGO_LOCALIZACAO < 3 order by \"DESCRICAO\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.sql);
        // The query is opened first so the grid has columns to take the one to sort from.
        dialog->Query->Open();
        const TColumn column = dialog->DBGrid1->Columns().value(c.column);
        OrdenaGrid(dialog->DBGrid1, column);
        EXPECT_EQ(dialog->Query->SQL().Lines(), QStringList({c.sorted}));
        EXPECT_TRUE(dialog->Query->Active());
        // A second call on the same column undoes the sort, leaving no order by on a quoted name.
        OrdenaGrid(dialog->DBGrid1, column);
        EXPECT_FALSE(dialog->Query->SQL().Text().contains(QLatin1String("order by \"")))
            << "a second click on the same title removes the sort";
        dialog->Query->Close();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A rewritten statement the server rejects (the sort column is in both
// tables of a join): "Erro no filtro!", the statement and the rows of
// before, "WordSearch" kept, and no further message.
TEST_F(PesquisaGlobalTest, ARejectedSortComesBackWithErroNoFiltro)
{
    // Both tables have CODIGO_LOCALIZACAO, so the rewritten order by on that bare quoted name is
    // ambiguous and the server refuses it.
    Prepare(QStringLiteral("SELECT A.CODIGO_LOCALIZACAO, B.DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO A, ZEPRA_FRO.LOCALIZACAO B "
                           "WHERE A.CODIGO_LOCALIZACAO = B.CODIGO_LOCALIZACAO AND B.DESCRICAO LIKE :WordSearch"));
    dialog->Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(QStringLiteral("%PNEU%"));
    dialog->Query->Open();
    const QString before = dialog->Query->SQL().Text();
    // The answer for the message box is registered before the click that raises it.
    auto box = modal::ExpectMessageBox(QMessageBox::Ok);
    ClickTitle(dialog->DBGrid1, 0);
    EXPECT_TRUE(box->shown);
    EXPECT_EQ(box->text, "Erro no filtro!");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    // The failed rewrite is undone: statement, parameter and open rows are as before.
    EXPECT_EQ(dialog->Query->SQL().Text(), before);
    EXPECT_EQ(WordSearch(), "%PNEU%");
    EXPECT_TRUE(dialog->Query->Active());
    EXPECT_EQ(Column(dialog->DBGrid1, 0), QStringList({"31", "32"}));
    EXPECT_TRUE(errors.isEmpty()) << "the silent end reaches no hook";
}

TEST_F(PesquisaGlobalTest, AStatementWithoutWordSearchFailsTheShowingOnly)
{
    // Without :WordSearch, filling the parameter fails: the message reaches the hook, the query
    // stays closed and the grid empty, yet the dialog still shows.
    Prepare(QStringLiteral("SELECT CODIGO_LOCALIZACAO FROM ZEPRA_FRO.LOCALIZACAO"), 1, true);
    bool shownEmpty = false;
    WhenUp(dialog, [&] {
        shownEmpty = !dialog->Query->Active() && dialog->DBGrid1->model()->rowCount() == 0;
        dialog->B_OK->click();
    });
    EXPECT_TRUE(dialog->Open().isNull());
    EXPECT_TRUE(shownEmpty);
    EXPECT_EQ(errors, QStringList({"Parâmetro 'WordSearch' não encontrado"}));

    // Hidden panel: the caller's value stays.
    errors.clear();
    // With the panel hidden the dialog leaves the parameter alone, so the caller's PNEUS% is used
    // and column 2 of row 31 is returned.
    Prepare(kPadrao, 2, false);
    dialog->Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(QStringLiteral("PNEUS%"));
    bool panel = true;
    WhenUp(dialog, [&] {
        panel = dialog->Panel1->isVisible() || dialog->Pesquisar1->Enabled();
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open().toString(), "PNEUS USADOS");
    EXPECT_FALSE(panel);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
