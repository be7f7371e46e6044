#pragma once
#include <QPixmap>

// The artwork of the message window, drawn for it at its sizes.

// The window's background, 479 x 209: a frame, the band colour of the
// module's windows and a tire on the left.
QPixmap FundoMensagem();
// The small picture over the message, 48 x 49: a warning badge on clear ground.
QPixmap SinalMensagem();
