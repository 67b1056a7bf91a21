// The clipboard. With a widget set it is the desktop's; headless it is a
// clipboard of this process only, so that copying and pasting code works
// (and is tested) without a display.
#pragma once

#include "platform/core/string.h"

namespace qk {

// The text on the clipboard, as copy and paste in a program's code read and
// write it; reached through Clipboard().
class TClipboard {
public:
  String AsText() const;  // empty when the clipboard holds no text
  // Replaces whatever the clipboard held.
  void SetAsText(const String& value);

private:
  String FText;  // headless only
};

// The process's one clipboard object.
TClipboard* Clipboard();

}  // namespace qk
