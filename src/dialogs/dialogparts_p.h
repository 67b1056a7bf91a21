// What the container's message dialog and input box share: the dialog base
// units of a font, the captions from the container's DlgsCaptions, and the
// texts written into their controls the way the container writes every text.
#pragma once

#include "platform/core/string.h"
#include "platform/core/sysutils.h"

#include <vector>

namespace qk {

class TFont;
class TObject;
class TqkCustomLang;

// Inside the library only: not exported from the shared library; the
// classes declared above are public ones.
#pragma GCC visibility push(hidden)

// The average width of the letters A to Z and a to z (X) and their line
// height (Y); layouts are given in quarters of X and eighths of Y.
struct TDialogUnits {
  int X = 0, Y = 0;
  int Horz(int units) const { return MulDiv(units, X, 4); }
  int Vert(int units) const { return MulDiv(units, Y, 8); }
};
TDialogUnits MeasureDialogUnits(const TFont& font);

// 50 horizontal units, or the widest caption (as shown, on one line) plus 8.
int ButtonWidth(const TFont& font, const TDialogUnits& units, const std::vector<String>& captions);

// Messages and prompts wrap at half the primary monitor's width.
int DialogTextWrapWidth();

// The caption under key in the active language, language 1's when empty.
String DlgCaption(TqkCustomLang& lang, StringView key);

// Writes text into control's published string property propName through
// the container's WritePropText (and so through TranslateValueHook).
void WriteText(const TqkCustomLang& lang, TObject& control, StringView propName, const String& text);

#pragma GCC visibility pop

}  // namespace qk
