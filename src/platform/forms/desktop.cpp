/*
 * Each call looks up the installed widget set anew and forwards to it; without one, a beep or a
 * font request changes nothing.
 */
#include "platform/forms/desktop.h"

#include "platform/forms/widgetset.h"

namespace qk {

void Beep() {
  if (auto widgetSet = WidgetSet()) widgetSet->Beep();
}

void GetMessageFont(TFont& font) {
  if (auto widgetSet = WidgetSet()) widgetSet->GetMessageFont(font);
}

TSize SystemIconSize() {
  auto widgetSet = WidgetSet();
  return widgetSet ? widgetSet->SystemIconSize() : TSize{32, 32};
}

bool OpenDocument(const String& url) {
  auto widgetSet = WidgetSet();
  return widgetSet && widgetSet->OpenDocument(url);
}

}  // namespace qk
