// The locate search dialog: the ROWID rule, the initial order, the column
// converted on the server, and the confirmation of a single match.
#include "tests/search/searchtest.h"
#include "tests/support/modal.h"

#include <QTest>

namespace {

// Selecting ROWID first makes column 1 the hidden ROWID, 2 CODIGO_LOCALIZACAO and 3 DESCRICAO, so
// Open's column numbers count ROWID.
const QString kComRowid = QStringLiteral("SELECT ROWID, CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO");

class PesquisaGlobal5Test : public SearchTest {
protected:
    PesquisaGlobal5Test()
    {
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (31, 'PNEUS USADOS')"));
        // Codes 31 and 32 differ only in the letter case of pneus, so they separate the case
        // choices; 33 holds a quote and accented letters.
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (32, 'pneus de estepe')"));
        Execute(QStringLiteral("INSERT INTO ZEPRA_FRO.LOCALIZACAO (CODIGO_LOCALIZACAO, DESCRICAO) VALUES (33, 'Pátio D''Ávila')"));
    }
    // Field names of the visible grid columns, which leaves out the hidden ROWID.
    QStringList ShownTitles() const
    {
        QStringList titles;
        for (int i = 0; i < dialog->DBGrid1->Columns().size(); ++i)
            if (dialog->DBGrid1->ColumnVisible(i)) titles << dialog->DBGrid1->Columns()[i].FieldName;
        return titles;
    }
    TF_PesquisaGlobal5* dialog = F_PesquisaGlobal5;
};

// Open(kComRowid, 1, 3, 3, true, " DESCRICAO ") returns ROWID, preselects DESCRICAO and sorts by
// the trimmed sixth argument from the start, so ORDER BY is in the statement before any search.
TEST_F(PesquisaGlobal5Test, OpenAsTheWorkedExampleHidesRowidAndSortsFirst)
{
    QStringList lines, titles, firstRows;
    WhenUp(dialog, [&] {
        lines = Lines(dialog->Query);
        titles = ShownTitles();
        // Model column 2 is DESCRICAO, because the hidden ROWID keeps index 0.
        firstRows = Column(dialog->DBGrid1, 2).mid(0, 2);
        EXPECT_EQ(dialog->ComboBox1->Items(), QStringList({"CODIGO_LOCALIZACAO", "DESCRICAO"}));
        EXPECT_EQ(dialog->ComboBox1->Text(), "DESCRICAO");
        EXPECT_EQ(dialog->ComboBox2->Text(), "Contendo");
        EXPECT_TRUE(dialog->Word_Search->hasFocus());
        // The locate button stays disabled while the value box is empty.
        EXPECT_FALSE(dialog->B_Localiza->isEnabled()) << "an empty value box";
        dialog->B_Cancela->click();
    });
    EXPECT_TRUE(dialog->Open(kComRowid, 1, 3, 3, true, QStringLiteral(" DESCRICAO ")).isNull());
    EXPECT_EQ(lines, QStringList({"SELECT * FROM (", kComRowid, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                  "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(titles, QStringList({"CODIGO_LOCALIZACAO", "DESCRICAO"}));
    EXPECT_EQ(firstRows, QStringList({"Aguardando Inspeção", "Almoxarifado Central"}));
}

// The letter-case choice converts the value by a-z only and the column by
// the server; one match confirms the dialog with that row at once.
TEST_F(PesquisaGlobal5Test, ASingleMatchConfirmsTheDialogWithItsRow)
{
    // The value changes only a-z while the server's Upper changes the whole column, so
    // vulcanização becomes VULCANIZAçãO and can match no upper-cased row; RadioIdentico compares
    // as stored, so sucata finds nothing where Lower finds code 4.
    const struct {
        const char* escolha;
        const char* texto;
        const char* linha;
        qint64 codigo;   // 0: no single match, the dialog stays open
    } cases[] = {
        {"RadioMaiuscula", "vulcanização", "WHERE Upper(\"DESCRICAO\") LIKE '%VULCANIZAçãO%' ", 0},
        {"RadioMaiuscula", "borracharia", "WHERE Upper(\"DESCRICAO\") LIKE '%BORRACHARIA%' ", 6},
        {"RadioMinuscula", "SUCATA", "WHERE Lower(\"DESCRICAO\") LIKE '%sucata%' ", 4},
        {"RadioIdentico", "D'Á", "WHERE \"DESCRICAO\" LIKE '%D''Á%' ", 33},
        {"RadioIdentico", "sucata", "WHERE \"DESCRICAO\" LIKE '%sucata%' ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        QStringList lines;
        bool stillOpen = false;
        WhenUp(dialog, [&] {
            dialog->findChild<QAbstractButton*>(QLatin1String(c.escolha))->click();
            Type(dialog->Word_Search, QString::fromUtf8(c.texto));
            // Return in the value box searches; one match closes the dialog with ModalResult set,
            // so Cancela is clicked only while it is still open.
            QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
            lines = Lines(dialog->Query);
            stillOpen = dialog->ModalResult() == mrNone;
            if (stillOpen) dialog->B_Cancela->click();
        });
        const QVariant rowid = dialog->Open(kComRowid, 1, 3, 3, true, QStringLiteral("DESCRICAO"));
        // Seven lines: the three wrapping ones, the two markers, the condition and the initial
        // ORDER BY.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[4], QString::fromUtf8(c.linha));
        EXPECT_EQ(lines[6], "ORDER BY \"DESCRICAO\"") << "the initial order survives the search";
        EXPECT_EQ(stillOpen, c.codigo == 0);
        // The returned ROWID is checked against the one the server gives for the expected code.
        if (c.codigo)
            EXPECT_EQ(rowid, Scalar(QStringLiteral("SELECT ROWID FROM ZEPRA_FRO.LOCALIZACAO WHERE CODIGO_LOCALIZACAO = %1").arg(c.codigo)))
                << "the hidden ROWID column is returned";
        else
            EXPECT_TRUE(rowid.isNull());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Two matches stop silently: the first row is current, the focus stays.
TEST_F(PesquisaGlobal5Test, TwoMatchesStopSilentlyOnTheFirst)
{
    // Upper-cased, pneus matches 31, 32 and a demo row holding Pneus, so the search stops on
    // record 1 with the focus in the value box and the dialog still open.
    int recNo = 0, found = 0;
    bool gridFocused = true, stillOpen = false;
    QStringList lines;
    WhenUp(dialog, [&] {
        Type(dialog->Word_Search, QStringLiteral("pneus"));
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        recNo = dialog->Query->RecNo();
        found = dialog->Query->RecordCount();
        gridFocused = dialog->DBGrid1->hasFocus();
        stillOpen = dialog->ModalResult() == mrNone;
        ClickTitle(dialog->DBGrid1, 1);   // the CODIGO_LOCALIZACAO column; ROWID is hidden at 0
        lines = Lines(dialog->Query);
        dialog->B_OK->click();
    });
    // Sorted by code, the demo row comes before 31 and 32, and column 3 returns its DESCRICAO.
    EXPECT_EQ(dialog->Open(kComRowid, 3, 3, 3, true, QStringLiteral("DESCRICAO")).toString(), "Estoque de Pneus Novos");
    EXPECT_EQ(found, 3) << "Pneus, PNEUS and pneus";
    EXPECT_EQ(recNo, 1);
    EXPECT_FALSE(gridFocused);
    EXPECT_TRUE(stillOpen);
    // The title click replaces only the initial ORDER BY; the search condition stays.
    EXPECT_EQ(lines.mid(4), QStringList({"WHERE Upper(\"DESCRICAO\") LIKE '%PNEUS%' ", "/* Clausula ORDER BY */",
                                         "ORDER BY \"CODIGO_LOCALIZACAO\""}));
    EXPECT_TRUE(errors.isEmpty()) << "the silent stop reaches no hook";
}

// Either Enter key in the value box searches, then moves to the grid (here
// no row matches: one row would confirm, two stop silently).
TEST_F(PesquisaGlobal5Test, EitherEnterSearchesAndMovesToTheGrid)
{
    for (const Qt::KeyboardModifier keypad : {Qt::NoModifier, Qt::KeypadModifier}) {
        SCOPED_TRACE(keypad ? "the keypad's Enter" : "Enter");
        QString line;
        bool gridFocused = false;
        WhenUp(dialog, [&] {
            Type(dialog->Word_Search, QStringLiteral("nenhum lugar"));
            QTest::keyClick(dialog->Word_Search, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad);
            line = Lines(dialog->Query).value(4);
            gridFocused = dialog->DBGrid1->hasFocus();
            dialog->B_Cancela->click();
        });
        // An empty sixth argument keeps the Upper rule and adds no failing ORDER BY, unlike the
        // blank one in the last test.
        EXPECT_TRUE(dialog->Open(kComRowid, 1, 3, 3, true, QString()).isNull());
        EXPECT_EQ(line, "WHERE Upper(\"DESCRICAO\") LIKE '%NENHUM LUGAR%' ");
        EXPECT_TRUE(gridFocused);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// ROWID in any letter case is hidden and left out of ComboBox1; when the field number points at
// the ROWID column, as in the first case, no field is preselected.
TEST_F(PesquisaGlobal5Test, TheRowidRuleInAnyLetterCase)
{
    const struct {
        QString sql;
        int campo;
        QStringList oferecidos;
        QString escolhido;
    } cases[] = {
        {"SELECT rowid, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO", 1, {"DESCRICAO"}, ""},
        {"SELECT DESCRICAO, RowId FROM ZEPRA_FRO.LOCALIZACAO", 1, {"DESCRICAO"}, "DESCRICAO"},
        {"SELECT CODIGO_LOCALIZACAO, DESCRICAO FROM ZEPRA_FRO.LOCALIZACAO", 2, {"CODIGO_LOCALIZACAO", "DESCRICAO"}, "DESCRICAO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        QStringList offered, titles;
        QString chosen;
        WhenUp(dialog, [&] {
            offered = dialog->ComboBox1->Items();
            chosen = dialog->ComboBox1->Text();
            titles = ShownTitles();
            dialog->B_Cancela->click();
        });
        // Only what the dialog offered while up is checked, not what Open returns.
        dialog->Open(c.sql, 1, c.campo, 1, true, QString());
        EXPECT_EQ(offered, c.oferecidos);
        EXPECT_EQ(chosen, c.escolhido);
        EXPECT_EQ(titles, c.oferecidos);
    }
}

// With the fifth argument false the panel, the locate button and F3 are off and the grid takes the
// focus; Open(kComRowid, 2, 0, 0, ...) returns CODIGO_LOCALIZACAO of the first row, 1.
TEST_F(PesquisaGlobal5Test, WithoutTheSearchPanelAndWithABlankOrder)
{
    bool panel = true, button = true, f3 = true, gridFocused = false;
    WhenUp(dialog, [&] {
        panel = dialog->Panel1->isVisible();
        button = dialog->B_Localiza->isVisible();
        f3 = dialog->Pesquisar1->Enabled();
        gridFocused = dialog->DBGrid1->hasFocus();
        QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);   // off: nothing runs
        dialog->B_OK->click();
    });
    EXPECT_EQ(dialog->Open(kComRowid, 2, 0, 0, false, QString()).toLongLong(), 1);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(button);
    EXPECT_FALSE(f3);
    EXPECT_TRUE(gridFocused);

    // A blank sixth argument trims to an empty name, giving ORDER BY "", which the server rejects
    // before the dialog shows.
    EXPECT_THROW(dialog->Open(kComRowid, 1, 1, 1, true, QStringLiteral("  ")), EDatabaseError) << "ORDER BY \"\"";
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
