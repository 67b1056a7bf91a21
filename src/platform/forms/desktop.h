// The desktop services the dialogs and the utility ask for: the beep, the
// message font, the size of the message icons and opening a document with
// its default program. They go to the installed widget set; headless they
// answer with fixed values (the default font, 32-pixel icons) and do nothing.
#pragma once

#include "platform/core/string.h"
#include "platform/forms/textmeasure.h"

namespace qk {

class TFont;

void Beep();  // the desktop's alert sound
// Sets font to the desktop's message-box font.
void GetMessageFont(TFont& font);
TSize SystemIconSize();  // of the message icons, in pixels
// False when no widget set can open it.
bool OpenDocument(const String& url);

}  // namespace qk
