// Qt draws some texts itself: the file dialog's column headers, the context
// menus of edit boxes, the buttons of its own boxes. Their translations are
// Qt's (qtbase_*.qm); this installs them for the locale a program's
// dispatcher switched to, so they follow the program's interface language.
#pragma once

#include "platform/core/string.h"

namespace qk::qt {

// Installs Qt's own translations for the locale of a BCP 47 tag ("de",
// "ru-RU", "pt-BR"), in place of the ones installed before, which are removed
// in every case; English (Qt's own language), an empty tag and a locale Qt
// has no translations for leave Qt's English texts. True when translations
// for the tag are installed now. Each locale's file is read once; its
// translations are kept for the next switch to it. Needs the QApplication.
bool InstallQtTranslations(StringView languageTag);

}  // namespace qk::qt
