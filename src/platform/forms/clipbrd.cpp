/*
 * Reads and writes the desktop's clipboard through the widget set, or a string in the one shared
 * object when there is none.
 */
#include "platform/forms/clipbrd.h"

#include "platform/forms/widgetset.h"

namespace qk {

String TClipboard::AsText() const {
  if (auto widgetSet = WidgetSet()) return widgetSet->ClipboardText();
  return FText;
}

void TClipboard::SetAsText(const String& value) {
  if (auto widgetSet = WidgetSet())
    widgetSet->SetClipboardText(value);
  else
    FText = value;
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace qk
