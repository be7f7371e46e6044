// Draws the message window's artwork into the PNG files the build ships as
// resources. Usage: desenha_arte FUNDO.png SINAL.png
#include "errors/arte/ArteMensagem.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: desenha_arte FUNDO.png SINAL.png\n");
        return 2;
    }
    if (!FundoMensagem().save(QString::fromLocal8Bit(argv[1])) || !SinalMensagem().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "desenha_arte: não foi possível gravar as figuras\n");
        return 1;
    }
    return 0;
}
