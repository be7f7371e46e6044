#pragma once
// The entry through which windows outside the library reach its search
// dialogs: the family's other windows call their Open from within the same
// program; a host standing in for them (zepra pesquisa) comes through here.

class QVariant;

extern "C" {
// One Open of one dialog. Texts are UTF-8; null stands for an empty text.
struct PedidoPesquisa {
    int dialogo = 2;               // 1: F_PesquisaGlobal, 2: F_PesquisaGlobal2, 5: F_PesquisaGlobal5
    const char* textoSQL = nullptr;
    int colunaRetorno = 1;
    int campoInicial = 0;          // F_PesquisaGlobal2 and 5
    int operadorInicial = 0;       // F_PesquisaGlobal2 and 5
    int exibePesquisa = 1;
    const char* campoOrdem = nullptr;   // F_PesquisaGlobal5
    const char* valor = nullptr;   // F_PesquisaGlobal: "WordSearch" before Open; null leaves it
};

// Runs the dialog's Open and stores what it returns (Null included) in
// *resultado. An Open that fails, or an unknown dialog, throws the platform's exception.
void pesquisa_global(const PedidoPesquisa* pedido, QVariant* resultado);
}
