/*
 * Runs a query the caller wrote under a grid and feeds its :WordSearch parameter a %-pattern built
 * from the typed text and the chosen mode. FormShow runs the query on every showing, and Open
 * returns the chosen column. A title click goes to OrdenaGrid, which finds the outer WHERE and
 * ORDER BY with AchaClausulas and rebuilds the text with ReordenaSql. It then reopens the query,
 * and restores the old text and parameter values when that fails.
 */
#include "search/C_PesquisaGlobal.h"

#include "platform/db/sqlite/sql_tokens.h"
#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/messagebox.h"

// A QPointer becomes null by itself when the dialog it points to is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {

TRadioButton* BotaoDeModo(QWidget* parent, const char* name, const QString& caption, const QString& hint, int left, int width)
{
    auto* button = new TRadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    SetBounds(button, left, 8, width, 17);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->setFont(DesignFont(QStringLiteral("Times New Roman"), -13, false, true));
    return button;
}

// Where the outer clauses of a statement lie: the WHERE and the ORDER BY
// outside parentheses, quotes and comments (-1 when absent), where the text
// after ORDER BY starts, where the last token before ORDER BY ends, and where
// the statement's last token ends. A cut ends at a token, so that a comment
// after it cannot swallow what is appended.
struct ClausulasExternas {
    qsizetype where = -1;
    qsizetype orderBy = -1;
    qsizetype aposOrderBy = -1;
    qsizetype fimAntesDoOrderBy = 0;
    qsizetype fim = 0;
};

ClausulasExternas AchaClausulas(const QString& sql)
{
    ClausulasExternas clausulas;
    const QVector<SqlToken> tokens = TokenizeSql(sql);
    int nivel = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        // nivel counts open parentheses, so clauses inside subqueries and function calls are
        // skipped.
        if (token.IsSymbol("(")) ++nivel;
        else if (token.IsSymbol(")")) --nivel;
        if (nivel == 0) {
            // Only the first outer WHERE and the first outer ORDER BY are kept.
            if (clausulas.where < 0 && token.IsWord("WHERE")) {
                clausulas.where = token.position;
            } else if (clausulas.orderBy < 0 && token.IsWord("ORDER") && i + 1 < tokens.size() && tokens[i + 1].IsWord("BY")) {
                clausulas.orderBy = token.position;
                // + 2 is the length of BY. Example: in SELECT x FROM t WHERE a=1 ORDER BY b, where
                // = 16, orderBy = 26, aposOrderBy = 34, fimAntesDoOrderBy = 25 and fim = 36.
                clausulas.aposOrderBy = tokens[i + 1].position + 2;
                clausulas.fimAntesDoOrderBy = clausulas.fim;
            }
        }
        // This is updated after the checks, so at ORDER it still holds the end of the token before
        // it.
        clausulas.fim = token.position + token.text.size();
    }
    return clausulas;
}

// The statement sorted by the quoted column, or unsorted when it already was.
QString ReordenaSql(const QString& sql, const QString& colunaEntreAspas)
{
    const ClausulasExternas c = AchaClausulas(sql);
    QString base = sql, condicao, ordem;
    if (c.where >= 0) {
        // The condition ends before ORDER BY when ORDER BY follows WHERE; otherwise it runs to the
        // statement's last token.
        const qsizetype fim = c.orderBy > c.where ? c.fimAntesDoOrderBy : c.fim;
        // + 5 skips the word WHERE. In the example, the condition is a=1 and the base is SELECT x
        // FROM t with its trailing blank.
        condicao = Apara(sql.mid(c.where + 5, fim - c.where - 5));
        base = sql.left(c.where);
    }
    if (c.orderBy >= 0) {
        ordem = Apara(sql.mid(c.aposOrderBy, c.fim - c.aposOrderBy));
        // With a WHERE before it, the base is already cut at the WHERE.
        if (c.where < 0 || c.orderBy < c.where) base = sql.left(c.orderBy);
    }
    QString novo = base;
    if (!condicao.isEmpty()) novo += QStringLiteral(" where ") + condicao;
    // The old order is compared as a whole: clicking "b" again over order by "b" drops the sort,
    // while "b" desc is replaced by order by "b".
    if (ordem != colunaEntreAspas) novo += QStringLiteral(" order by ") + colunaEntreAspas;
    return novo;
}

}  // namespace

void OrdenaGrid(TCustomDBGrid* Grid, const TColumn& Column)
{
    THourglass ampulheta;
    auto* query = qobject_cast<TQuery*>(Grid->DataSet());
    if (!query) return;
    const QString anterior = query->SQL().Text();
    TParams copia;
    // The parameter values are copied first and put back after each change of text, on success and
    // on failure alike.
    if (query->ParamCount() > 0) copia.Assign(query->Params());
    try {
        const QString novo = ReordenaSql(anterior, NomeEntreAspas(Column.FieldName));
        query->SQL().Clear();
        query->SQL().Add(novo);
        query->Params().AssignValues(copia);
        query->Close();
        query->Open();
    } catch (const Exception&) {
        // The statement from before the click is restored and reopened, and then Abort ends the
        // reaction silently.
        MessageDlg(QStringLiteral("Erro no filtro!"), TMsgDlgType::mtError, mbOK, 0);
        query->SQL().SetText(anterior);
        query->Params().AssignValues(copia);
        query->Close();
        query->Open();
        Abort();
    }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject* owner) : TF_PesquisaComum(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    SetOuterSize(429, 375);
    SetPosition(TPosition::poScreenCenter);
    OnShow = [this](QObject* sender) { FormShow(sender); };

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetAlign(Panel1, TAlign::alTop);
    SetSize(Panel1, width(), 62);

    Label1 = new TLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetBounds(Label1, 8, 10, 90, 13);
    Label1->SetCaption(QStringLiteral("Modo de Pesquisa:"));
    RadioButton1 = BotaoDeModo(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                               QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), 104, 90);
    RadioButton1->SetChecked(true);
    RadioButton2 = BotaoDeModo(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                               QStringLiteral("Considera o início do campo para executar a pesquisa"), 196, 100);
    RadioButton3 = BotaoDeModo(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                               QStringLiteral("Considera o final do campo para executar a pesquisa"), 298, 118);

    Word_Search = new TEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    SetBounds(Word_Search, 8, 33, 300, 21);
    // FormShow clears this text before each showing.
    Word_Search->SetText(QStringLiteral("%"));
    B_Pesquisa = new TSpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    SetBounds(B_Pesquisa, 316, 32, 90, 23);
    B_Pesquisa->SetCaption(QStringLiteral("&Pesquisar"));
    B_Pesquisa->OnClick = [this](QObject* sender) { B_PesquisaClick(sender); };

    ToolBar1 = CriaBarraOkCancela();

    SetAlign(DBGrid1, TAlign::alClient);
    DBGrid1->OnTitleClick = [this](const TColumn& column) { DBGrid1TitleClick(column); };
    // F3 and the menu item run the same search as the button.
    Pesquisar1->OnClick = [this](QObject* sender) { Pesquisar1Click(sender); };
}

QVariant TF_PesquisaGlobal::Open() { return MostraEEscolhe(ColunaRetorno); }

void TF_PesquisaGlobal::FormShow(QObject*)
{
    // Without ExibePesquisa the panel is hidden, and :WordSearch keeps whatever value the caller
    // gave it, since DefinePadrao is not called.
    Pesquisar1->SetEnabled(ExibePesquisa);
    Word_Search->SetText(QString());
    if (ExibePesquisa) {
        Panel1->show();
        Word_Search->SetFocus();
        // With the box just cleared, the contains mode gives the pattern %%.
        DefinePadrao();
    } else {
        Panel1->hide();
    }
    // Close then Open runs the statement again on every showing.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DefinePadrao()
{
    // Example: typing " ab " in starts-with mode gives AB%; são becomes SãO, since only a-z are
    // raised.
    const QString v = Apara(MaiusculasAZ(Word_Search->Text()));
    QString padrao = v;
    if (RadioButton1->Checked()) padrao = QLatin1Char('%') + v + QLatin1Char('%');
    else if (RadioButton2->Checked()) padrao = v + QLatin1Char('%');
    else padrao = QLatin1Char('%') + v;
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(padrao);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    DefinePadrao();
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::DBGrid1TitleClick(const TColumn& Column) { OrdenaGrid(DBGrid1, Column); }
