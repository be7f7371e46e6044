/*
 * Gives the search dialogs their shared parts: a query feeding a grid through a data source, and a
 * popup menu and toolbar buttons whose OK and cancel set the modal result. MontaEsqueleto wraps
 * the caller's statement and appends two comment markers. AplicaCondicao and OrdenaPorColuna then
 * find those markers, replace the lines after them and reopen the query. MostraEEscolhe shows the
 * dialog and reads one field of the current row.
 */
#include "search/C_PesquisaComum.h"

#include "platform/ui/controllayout.h"
#include "platform/ui/graphics.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/stockglyphs.h"

namespace {
// These are SQL comments, so the statement still runs with the markers in it; they only mark where
// the WHERE and ORDER BY lines go.
const QString kMarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

TSpeedButton* BotaoDaBarra(QWidget* toolBar, const char* name, const QString& caption, TStockGlyph glyph, int width, int height)
{
    auto* button = new TSpeedButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    SetSize(button, width, height);
    button->SetCaption(caption);
    // StockGlyph gives a 32 × 16 normal-and-disabled strip, which matches the two parts.
    button->SetGlyph(StockGlyph(glyph, 16), 2);
    button->SetGlyphTop(false);
    return button;
}
}  // namespace

QString NomeEntreAspas(const QString& Nome)
{
    QString dobrado = Nome;
    // Example: a"b becomes "a""b".
    dobrado.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + dobrado + QLatin1Char('"');
}

QString MaiusculasAZ(const QString& Texto)
{
    QString resultado = Texto;
    for (QChar& c : resultado)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return resultado;
}

QString MinusculasAZ(const QString& Texto)
{
    QString resultado = Texto;
    for (QChar& c : resultado)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return resultado;
}

QString Apara(const QString& Texto)
{
    qsizetype inicio = 0, fim = Texto.size();
    while (inicio < fim && Texto[inicio].unicode() <= 32) ++inicio;
    while (fim > inicio && Texto[fim - 1].unicode() <= 32) --fim;
    return Texto.mid(inicio, fim - inicio);
}

TF_PesquisaComum::TF_PesquisaComum(QObject* owner) : TForm(owner)
{
    SetCaption(QStringLiteral("Pesquisa "));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), -11));
    SetBorderIcons(biSystemMenu);
    ControlesPadrao();
}

void TF_PesquisaComum::ControlesPadrao()
{
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new TDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // No reaction is attached here; the dialog built on this class gives Pesquisar1 its own.
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"))->setSeparator(true);
    // Qt::Key_Enter is the keypad Enter key, not Return.
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Enter));
    OK1->OnClick = [this](QObject* sender) { OK1Click(sender); };
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    Cancela1->OnClick = [this](QObject* sender) { Cancela1Click(sender); };
    SetPopupMenu(PopupMenu1);

    // Read-only, bold titles, the row indicator, Tab between cells.
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->SetIndicator(true);
    DBGrid1->SetTitleFont(DesignFont(QStringLiteral("MS Sans Serif"), -11, true));
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->OnDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
    SetControlPopupMenu(DBGrid1, PopupMenu1);
}

void TF_PesquisaComum::CriaBotoesOkCancela(QWidget* toolBar, int width, int height)
{
    B_OK = BotaoDaBarra(toolBar, "B_OK", QStringLiteral("&OK"), TStockGlyph::Ok, width, height);
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela = BotaoDaBarra(toolBar, "B_Cancela", QStringLiteral("&Cancela"), TStockGlyph::Cancel, width, height);
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
}

TToolBar* TF_PesquisaComum::CriaBarraOkCancela()
{
    auto* toolBar = new TToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    SetAlign(toolBar, TAlign::alBottom);
    SetSize(toolBar, width(), 29);
    CriaBotoesOkCancela(toolBar, 75, 25);
    return toolBar;
}

void TF_PesquisaComum::B_OKClick(QObject*) { SetModalResult(mrOk); }
void TF_PesquisaComum::B_CancelaClick(QObject*) { SetModalResult(mrCancel); }
// A double click, the OK menu item and the button all end in B_OK's OnClick.
void TF_PesquisaComum::DBGrid1DblClick(QObject*) { B_OK->Click(); }
void TF_PesquisaComum::OK1Click(QObject*) { B_OK->Click(); }
void TF_PesquisaComum::Cancela1Click(QObject*) { B_Cancela->Click(); }

QVariant TF_PesquisaComum::MostraEEscolhe(int ColunaRetorno)
{
    QVariant resultado;
    // A closed query gives Null even after OK. ColunaRetorno is 1-based, so 1 reads Fields(0). The
    // query is closed in every case.
    if (ShowModal() == mrOk && Query->Active())
        resultado = Query->Fields(ColunaRetorno - 1)->AsVariant();
    Query->Close();
    return resultado;
}

void TF_PesquisaComum::MontaEsqueleto(const QString& TextoSQL, const QString& LinhaOrdem)
{
    Query->Close();
    TStatementLines& sql = Query->SQL();
    sql.Clear();
    // Example: a one-line TextoSQL with a LinhaOrdem gives six lines: 0 SELECT * FROM (, 1 the
    // statement, 2 ), 3 the WHERE marker, 4 the ORDER BY marker, 5 the order line.
    sql.Add(QStringLiteral("SELECT * FROM ("));
    sql.Add(TextoSQL);
    sql.Add(QStringLiteral(")"));
    sql.Add(kMarcadorWhere);
    sql.Add(kMarcadorOrderBy);
    if (!LinhaOrdem.isEmpty()) sql.Add(LinhaOrdem);
}

int TF_PesquisaComum::PosicaoMarcador(const QString& Marcador) const
{
    const TStatementLines& sql = Query->SQL();
    int posicao = 0;
    // The last match is taken because the markers come after the caller's statement, so the same
    // text inside that statement cannot be picked instead.
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].contains(Marcador)) posicao = i;
    return posicao;
}

QString TF_PesquisaComum::Predicado(const QString& Operador, const QString& Valor) const
{
    QString v = Apara(Valor);
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    // Example: Contendo with " O'Hara " gives LIKE '%O''Hara%' . An operator not named here, such
    // as =, is written as is: = 'O''Hara' .
    if (Operador == QLatin1String("Contendo")) return QStringLiteral("LIKE '%") + v + QStringLiteral("%' ");
    if (Operador == QLatin1String("Iniciado")) return QStringLiteral("LIKE '") + v + QStringLiteral("%' ");
    if (Operador == QLatin1String("Finalizado")) return QStringLiteral("LIKE '%") + v + QStringLiteral("' ");
    return Operador + QStringLiteral(" '") + v + QStringLiteral("' ");
}

void TF_PesquisaComum::AplicaCondicao(const QString& ExpressaoColuna, const QString& Operador, const QString& Valor)
{
    THourglass ampulheta;
    const int w = PosicaoMarcador(kMarcadorWhere);
    const int o = PosicaoMarcador(kMarcadorOrderBy);
    TStatementLines& sql = Query->SQL();
    // Removes the lines from the WHERE marker up to the ORDER BY marker. That is 1 line on the
    // first call (w = 3, o = 4) and 2 lines once a condition line sits between them (w = 3, o =
    // 5).
    for (int i = 0; i < o - w; ++i) sql.Delete(w);
    // The marker goes back first so the next call finds it, with the condition line right after
    // it.
    sql.Insert(w, kMarcadorWhere);
    sql.Insert(w + 1, QStringLiteral("WHERE ") + ExpressaoColuna + QLatin1Char(' ') + Predicado(Operador, Valor));
    Query->Open();
}

void TF_PesquisaComum::OrdenaPorColuna(const QString& FieldName)
{
    THourglass ampulheta;
    const int o = PosicaoMarcador(kMarcadorOrderBy);
    TStatementLines& sql = Query->SQL();
    while (sql.Count() > o) sql.Delete(o);
    sql.Add(kMarcadorOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + NomeEntreAspas(FieldName));
    Query->Open();
}
