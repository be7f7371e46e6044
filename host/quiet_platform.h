#pragma once

// Keeps Qt's notices for developers (missing runtime directory, what the
// platform plugin cannot do) off the user's terminal. Call before the
// application object is created. ZEPRA_QT_MESSAGES=1 lets them through.
void QuietenPlatform();
