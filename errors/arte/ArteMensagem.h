#pragma once
#include <QImage>

// The artwork of the message window, drawn for it at its sizes. Drawn at
// build time and shipped in the library as resources (:/errors/...).

// The window's background, 479 x 209: a frame round the 479 x 208 that the
// window shows, the band colour of the module's windows and a tire on the left.
QImage FundoMensagem();
// The small picture over the message, 48 x 49: a warning sign on clear ground.
QImage SinalMensagem();
