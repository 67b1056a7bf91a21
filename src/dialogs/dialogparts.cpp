/*
 * Measures fonts and captions for the container's dialogs, and routes their texts through the
 * container.
 */
#include "dialogs/dialogparts_p.h"

#include "platform/core/graphics.h"
#include "platform/core/rtti.h"
#include "platform/forms/screen.h"
#include "platform/forms/textmeasure.h"
#include "runtime/qkcomp.h"

#include <algorithm>

namespace qk {

TDialogUnits MeasureDialogUnits(const TFont& font) {
  static const String Letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const TSize extent = TextExtent(font, Letters);
  // Integer division drops the remainder: 52 letters 350 pixels wide give X = 6, so Horz(50) is
  // 75.
  return {extent.Width / 52, extent.Height};
}

// With X = 6, a 60-pixel caption keeps the minimum of 75, and a 70-pixel one widens it to 78.
int ButtonWidth(const TFont& font, const TDialogUnits& units, const std::vector<String>& captions) {
  int width = units.Horz(50);
  for (const auto& caption : captions)
    width = std::max(width, TextExtent(font, StripAccelerators(caption)).Width + 8);
  return width;
}

int DialogTextWrapWidth() { return Screen()->Width() / 2; }

String DlgCaption(TqkCustomLang& lang, StringView key) { return lang.GetTextFrom(lang.DlgsCaptions(), key, true); }

void WriteText(const TqkCustomLang& lang, TObject& control, StringView propName, const String& text) {
  lang.WritePropText(&control, GetPropInfo(&control, propName), text);
}

}  // namespace qk
