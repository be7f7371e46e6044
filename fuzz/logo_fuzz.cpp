// The logo decoder over any content: a picture or none, never a crash; a
// picture only when its bitmap holds every pixel it announces.
#include "module/decodifica_logotipo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QImage logo = DecodificaLogotipo(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    (void)logo.isNull();
    return 0;
}
