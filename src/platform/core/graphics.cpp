/*
 * Registers the names of colours and character sets and the streamed properties of TFont, and
 * implements the font's setters. Most setters go through Store, which drops unchanged values and
 * otherwise calls Changed to fire OnChange. Assign copies the fields directly and uses FAssigning
 * to hold back notifications until the whole font is in place. Size has no field: it is computed
 * from FHeight and FPixelsPerInch, so setting it means setting the height.
 */
#include "platform/core/graphics.h"

#include "platform/core/published.h"
#include "platform/core/sysutils.h"

namespace qk {

namespace {

// Pairs each value with the constant name that streams use for it. A new colour constant needs an
// entry here to be known by name.
const TIdentMapEntry ColorIdents[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clActiveBorder, u"clActiveBorder"},
    {clActiveCaption, u"clActiveCaption"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"},
    {clBtnFace, u"clBtnFace"},
    {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"},
    {clBtnText, u"clBtnText"},
    {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"},
    {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clInfoBk, u"clInfoBk"},
    {clInfoText, u"clInfoText"},
    {clMenu, u"clMenu"},
    {clMenuBar, u"clMenuBar"},
    {clMenuHighlight, u"clMenuHighlight"},
    {clMenuText, u"clMenuText"},
    {clNone, u"clNone"},
    {clScrollBar, u"clScrollBar"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clWindowText, u"clWindowText"},
};

// The order is visible to callers through the type information's Idents, so entries must not be
// rearranged.
const TIdentMapEntry CharsetIdents[] = {
    {ANSI_CHARSET, u"ANSI_CHARSET"},
    {DEFAULT_CHARSET, u"DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, u"SYMBOL_CHARSET"},
    {MAC_CHARSET, u"MAC_CHARSET"},
    {SHIFTJIS_CHARSET, u"SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, u"HANGEUL_CHARSET"},
    {JOHAB_CHARSET, u"JOHAB_CHARSET"},
    {GB2312_CHARSET, u"GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, u"CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, u"GREEK_CHARSET"},
    {TURKISH_CHARSET, u"TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, u"VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, u"HEBREW_CHARSET"},
    {ARABIC_CHARSET, u"ARABIC_CHARSET"},
    {BALTIC_CHARSET, u"BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, u"RUSSIAN_CHARSET"},
    {THAI_CHARSET, u"THAI_CHARSET"},
    {EASTEUROPE_CHARSET, u"EASTEUROPE_CHARSET"},
    {OEM_CHARSET, u"OEM_CHARSET"},
};

}  // namespace

QK_IMPLEMENT_INTEGER_TYPE(TColor, ColorIdents)
QK_IMPLEMENT_INTEGER_TYPE(TFontCharset, CharsetIdents)

// Streams write Charset, Color, Height, Name and Style always (no default)
// and Size never: Height carries it.
QK_IMPLEMENT_CLASS(TFont,
                   Prop(u"Charset", &TFont::Charset, &TFont::SetCharset),
                   Prop(u"Color", &TFont::Color, &TFont::SetColor),
                   Prop(u"Height", &TFont::Height, &TFont::SetHeight),
                   Prop(u"Name", &TFont::Name, &TFont::SetName),
                   Prop(u"Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault),
                   Prop(u"Size", &TFont::Size, &TFont::SetSize).Stored(false),
                   Prop(u"Style", &TFont::Style, &TFont::SetStyle),
                   Prop(u"OnChange", &TFont::OnChange))

template <class T>
void TFont::Store(T& field, const T& value) {
  // Besides saving work, this ends the recursion when an OnChange handler sets the same value
  // again. The field is written before Changed runs, so the handler already reads the new value.
  if (field == value) return;
  field = value;
  Changed();
}

void TFont::Changed() {
  // While Assign is running, changes made through setters stay silent; Assign reports them itself
  // afterwards.
  if (!FAssigning) OnChange(this);
}

void TFont::SetCharset(TFontCharset value) { Store(FCharset, value); }
void TFont::SetColor(TColor value) { Store(FColor, value); }
void TFont::SetHeight(int value) { Store(FHeight, value); }
void TFont::SetPitch(TFontPitch value) { Store(FPitch, value); }
void TFont::SetStyle(TFontStyles value) { Store(FStyle, value); }

void TFont::SetName(const String& value) {
  if (!value.empty()) Store(FName, value);
}

// The sign flips because a negative height stands for a positive size: -11 at 96 pixels per inch
// gives 8.25, rounded to 8. A positive height therefore reads as a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Size 8 at 96 pixels per inch gives 10.67, rounded to a height of -11. Notification comes from
// SetHeight.
void TFont::SetSize(int value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(int value) {
  // Size divides by this value, so zero and negative values are ignored. No OnChange fires, as the
  // height stays the same.
  if (value > 0) FPixelsPerInch = value;
}

void TFont::Assign(const TPersistent* source) {
  // A source that is not a TFont is left to the base class. From a font, neither OnChange nor the
  // pixels per inch are taken over.
  auto from = As<TFont>(source);
  if (!from) {
    TPersistent::Assign(source);
    return;
  }
  // Must be compared before the copying below, which makes these fields equal.
  bool changed = FName != from->FName || FHeight != from->FHeight ||
                 FCharset != from->FCharset || FColor != from->FColor ||
                 FStyle != from->FStyle || FPitch != from->FPitch;
  FAssigning = true;
  FName = from->FName;
  FHeight = from->FHeight;
  FCharset = from->FCharset;
  FColor = from->FColor;
  FStyle = from->FStyle;
  FPitch = from->FPitch;
  // The copied height is in the source's pixels. A source of -11 at 96 has size 8; at 120 pixels
  // per inch here, SetSize turns that into -13.
  if (FPixelsPerInch != from->FPixelsPerInch) {
    int height = FHeight;
    SetSize(from->Size());
    // If this font also had height -11, the first comparison saw no difference, yet the height has
    // now become -13.
    changed = changed || FHeight != height;
  }
  // Cleared before the call below, since Changed would otherwise suppress the one notification.
  FAssigning = false;
  if (changed) Changed();
}

}  // namespace qk
