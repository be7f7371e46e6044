#pragma once
#include <QString>

// The server named by the settings file's key `servidor` (Qt's INI format, in
// the XDG places: /etc/xdg/zepra/zepra.conf for the machine,
// ~/.config/zepra/zepra.conf for the user, whose value wins); empty when
// neither names one.
QString ConfiguredServer();
