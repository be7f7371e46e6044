#pragma once

// Qt's own texts (the standard buttons, the edit boxes' context menu, key
// names, the command-line parser's texts) in Brazilian Portuguese, the
// language of the program's users, whatever the machine's locale says.
// Installs Qt's translation (Debian's qt6-translations-l10n) in the
// application object that exists now, once per application object; false
// when there is no application object or the translation cannot be read.
bool UseQtPortuguese();
