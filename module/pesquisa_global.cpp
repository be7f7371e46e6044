/*
 * Passes one search request from outside the library to one of the three long-lived search
 * dialogs, chosen by the request's dialog number. The dialog's Open result goes into *resultado.
 * The function refuses to run once LibExit has freed the dialogs, and null UTF-8 texts become
 * empty strings.
 */
#include "module/pesquisa_global.h"

#include "platform/base/exception.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"

namespace {
QString Texto(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }
}

extern "C" void pesquisa_global(const PedidoPesquisa* pedido, QVariant* resultado)
{
    if (!F_PesquisaGlobal || !F_PesquisaGlobal2 || !F_PesquisaGlobal5)
        throw Exception(QStringLiteral("Os diálogos de pesquisa já foram liberados por LibExit"));
    // Neither pedido nor resultado is checked; both must point to valid objects.
    const PedidoPesquisa& p = *pedido;
    const QString sql = Texto(p.textoSQL);
    switch (p.dialogo) {
    case 1: {
        F_PesquisaGlobal->Query->SQL().Clear();
        F_PesquisaGlobal->Query->SQL().Add(sql);
        // WordSearch is set only when a value is given; with a null valor the parameter is left as
        // it is.
        if (p.valor) F_PesquisaGlobal->Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(Texto(p.valor));
        F_PesquisaGlobal->ColunaRetorno = p.colunaRetorno;
        F_PesquisaGlobal->ExibePesquisa = p.exibePesquisa != 0;
        *resultado = F_PesquisaGlobal->Open();
        return;
    }
    case 2:
        *resultado = F_PesquisaGlobal2->Open(sql, p.colunaRetorno, p.campoInicial, p.operadorInicial, p.exibePesquisa != 0);
        return;
    case 5:
        *resultado = F_PesquisaGlobal5->Open(sql, p.colunaRetorno, p.campoInicial, p.operadorInicial, p.exibePesquisa != 0,
                                             Texto(p.campoOrdem));
        return;
    default:
        // Any number other than 1, 2 or 5, for example 3, throws and leaves *resultado untouched.
        throw Exception(QStringLiteral("Diálogo de pesquisa desconhecido: %1").arg(p.dialogo));
    }
}
