// Loading of the module library. The library stays loaded until the host's
// application ends: its windows go with it, while Qt still exists.
#include "module/Biblioteca.h"

#include <QCoreApplication>

namespace {
void AntesDeFecharAAplicacao() { DescarregaBiblioteca(); }

__attribute__((constructor)) void AoCarregar()
{
    CarregaBiblioteca();
    qAddPostRoutine(AntesDeFecharAAplicacao);
}
}
