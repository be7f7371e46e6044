#pragma once
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/menu.h"
#include "platform/ui/speedbutton.h"

#include <QPointer>
#include <QStringList>

// The library's presenter of unhandled errors, installed as the
// application's exception hook. An ordinary error is shown in the server's
// translation, with its technical text kept for copying; an error that marks
// an online accounting inconsistency has the server record the
// inconsistencies, shows them for review and has them cleared.
class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QObject* owner);

    TImage* Image1;
    TSpeedButton* SpeedButton1;
    TImage* Image2;
    TMemo* Memo1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;

    // The exception hook. Failures of its own (translation, recording or
    // clearing on the server) leave it. An error that comes while the window
    // is on screen is shown once the window has closed, in order.
    void Translate(QObject* Sender, const Exception& E);
    void SpeedButton1Click(QObject* Sender);
    // Puts the shown and the technical message on the clipboard.
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The technical message of the last error shown on the ordinary road.
    QString MensagemTecnica;

    // Asks the server, while it is there, how it tells a lost connection:
    // once the server is gone it cannot be asked. Called at DBSync; a
    // server that cannot say leaves the technical text to be shown.
    void ConheceConexaoPerdida();

private:
    QString Traducao(const QString& mensagem);
    void MostraTraducao(const QString& mensagem);
    void RevisaInconsistencias();
    void ExecutaBloco(const QString& bloco);
    void ApresentaPendentes();

    QStringList pendentes_;   // errors that came while the window was up
    QString conexaoPerdida_;  // the server's text for a lost connection
    bool revisando_ = false;
};

extern QPointer<TF_Erro> F_Erro;
