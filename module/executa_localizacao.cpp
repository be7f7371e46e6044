// executa_localizacao: opens the tire location register.
#include "location/U_Localizacao_Novo.h"
#include "module/Biblioteca.h"
#include "module/U_RotinasServidor.h"
#include "platform/base/datetime.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"

#include <memory>

namespace {
// Three hours: the server and the local clock may differ by this much.
constexpr float kToleranciaRelogio = 0.125f;

bool ClocksAgree(TDateTime servidor, TDateTime local)
{
    return !(servidor - kToleranciaRelogio > local || servidor + kToleranciaRelogio < local);
}

}

extern "C" void executa_localizacao(std::intptr_t, std::intptr_t modal)
{
    const bool modalFlag = (modal & 0xFF) != 0;
    TF_Localizacao_Novo* lista = CreateForm<TF_Localizacao_Novo>(Application);
    F_Localizacao_Novo = lista;

    TDateTime servidor = 0;
    try {
        servidor = DataHoraServidor();
    } catch (...) {
        delete lista;   // never shown: nothing should keep it
        throw;
    }
    const TDateTime local = ToDateTime(Clock::Now());

    if (!modalFlag) {
        lista->Show();
        return;
    }
    const std::unique_ptr<TF_Localizacao_Novo> listaModal(lista);   // freed on every way out
    if (ClocksAgree(servidor, local))
        lista->ShowModal();
    else
        MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                   TMsgDlgType::mtWarning, mbOK);
}

