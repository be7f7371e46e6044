#pragma once
#include "platform/db/dataset.h"
#include "platform/ui/form.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QPointer>

// The base window of a record editor: a small modal window over the current
// record of a dataset that belongs to the caller, in one of three modes:
// 'N' new records one after the other, 'A' alter the current record,
// 'C' consult it. A descendant places controls bound to the caller's dataset
// and sets PrimeiroCampo, where data entry starts, in its creation reaction.
class TF_Detail_Grid : public TForm {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QObject* owner);

    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    // The caller's dataset (not owned), kept after the window closes.
    QPointer<TDataSet> DataSetRegistro;
    // 'N', 'A', 'C'; null until an entry operation is called.
    QChar Modo;
    // Set by OK, cleared at every activation.
    bool Confirmado = false;
    // Receives the focus when modes 'N' and 'A' start.
    QPointer<QWidget> PrimeiroCampo;

    // The ways to show the window: each sets the mode and the dataset and
    // shows the window modally. The result is always mrCancel.
    int NovoRegistro(TDataSet* dataset);
    int AlteraRegistro(TDataSet* dataset);
    int ConsultaRegistro(TDataSet* dataset);

    virtual void FormActivate(QObject* Sender);
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    virtual void FormClose(QObject* Sender, TCloseAction& Action);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

private:
    int Show(QChar mode, TDataSet* dataset);
    TDataSet& Registro() const;
    void FocusFirstField();
    // Drops an insertion or change of the caller's dataset still pending.
    void CancelPending();
};
