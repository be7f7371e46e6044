#pragma once
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QVariant>

// What the three search dialogs share: the query under a read-only grid, the
// window's menu (search, OK, cancel), the OK and cancel endings and the
// chosen row's value. For the two dialogs that wrap the caller's statement,
// also the statement skeleton with its WHERE and ORDER BY markers, the
// predicate, the condition line and the sort by a column title. Each dialog
// builds its own layout around these components.
class TF_PesquisaComum : public TForm {
    Q_OBJECT
public:
    explicit TF_PesquisaComum(QObject* owner);

    TQuery* Query;
    TDataSource* DataSource1;
    TDBGrid* DBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisar1;
    TMenuItem* OK1;
    TMenuItem* Cancela1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    // The predicate text for an operator of the list and a value: the value
    // trimmed, between single quotes (a single quote in it doubled), ending
    // with one blank.
    QString Predicado(const QString& Operador, const QString& Valor) const;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void OK1Click(QObject* Sender);
    void Cancela1Click(QObject* Sender);

protected:
    // The OK and cancel buttons on the dialog's toolbar.
    void CriaBotoesOkCancela(QWidget* toolBar, int width, int height);
    // A toolbar at the bottom holding only those buttons ("ToolBar1").
    TToolBar* CriaBarraOkCancela();

    // Shows the dialog modally, then gives the value of column ColunaRetorno
    // (1-based) of the current row after OK, Null otherwise, and closes the
    // query. OK over a query a rejected search left closed gives Null too.
    QVariant MostraEEscolhe(int ColunaRetorno);

    // The caller's statement wrapped as an inline view, followed by the two
    // markers and, when given, the ORDER BY line of a column.
    void MontaEsqueleto(const QString& TextoSQL, const QString& LinhaOrdem = QString());
    // The last statement line holding the marker; the first line when none does.
    int PosicaoMarcador(const QString& Marcador) const;
    // Replaces the condition line between the markers and reopens the query.
    void AplicaCondicao(const QString& ExpressaoColuna, const QString& Operador, const QString& Valor);
    // Replaces everything after the ORDER BY marker by the column's order and reopens the query.
    void OrdenaPorColuna(const QString& FieldName);

private:
    void ControlesPadrao();
};

// A column name between double quotes, a double quote in it doubled.
QString NomeEntreAspas(const QString& Nome);
// The letters a-z turned into A-Z (or back); every other character stays.
QString MaiusculasAZ(const QString& Texto);
QString MinusculasAZ(const QString& Texto);
// Without the leading and trailing characters of code 32 or lower.
QString Apara(const QString& Texto);
