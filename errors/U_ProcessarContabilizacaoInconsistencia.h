#pragma once
#include "errors/RelatorioInconsistencias.h"
#include "framework/C_Form5.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/toolbar.h"

#include <QPointer>

// The review of the accounting inconsistencies the server has just recorded:
// a grid with their count and a printed report under the company and period
// fixed when the window was created.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QObject* owner);

    TToolDivider* ToolButton1;
    TSpeedButton* B_Imprime;
    TcxGrid* cxGrid1;
    TDataSource* DS_Inconsistencia;
    TQuery* Q_Inconsistencia;
    TRelatorioInconsistencias* Relatorio;

    QString TextoEmpresa;
    QString TextoPeriodo;

    void FormCreate(QObject* Sender) override;
    void RelatorioBeforePrint(QObject* Sender);
    // Prints the report on the printer; later prints from here go there too.
    void B_ImprimeClick(QObject* Sender);

protected:
    // The list query is stored open: it opens with the layout, and a failure
    // there fails the window's creation.
    void Loaded() override;
};

// The review window while one exists.
extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;
