// The dialog-caption catalogue: the captions of the message dialogs and the
// common dialogs (open, save, colour, font, printer, find, folder) that a
// container translates in its DlgsCaptions list, one entry line per item,
// always in catalogue order so that a list can be completed or trimmed by
// position.
#pragma once

#include "platform/core/string.h"

namespace qk {

inline constexpr int DlgCaptionCount = 86;  // the items of the catalogue
// The first items serve the message dialogs; a container starts with them.
inline constexpr int MessageDlgCaptionCount = 15;

// Item index (0-based) of the catalogue: its English caption, "&" marking
// the accelerator ("Look &in:").
StringView DlgCaptionText(int index);
// Its key: the caption without "&" ("Look in:"); the message dialogs'
// "No To All" and "Yes To All" keep the capital "To" their captions lack.
String DlgCaptionKey(int index);

}  // namespace qk
