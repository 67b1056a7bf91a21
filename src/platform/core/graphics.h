// Colours, font character sets and fonts.
//
// TColor and TFontCharset are integer types of their own so that form
// streams write their named constants (clWindowText, DEFAULT_CHARSET).
#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/typeinfo.h"

#include <cstdint>

namespace qk {

// An RGB value (red in the low byte), or a system colour: clSystemColor
// plus the system's colour index.
QK_INTEGER_TYPE(TColor, std::int32_t)

inline constexpr TColor clBlack = TColor(0x000000);
inline constexpr TColor clMaroon = TColor(0x000080);
inline constexpr TColor clGreen = TColor(0x008000);
inline constexpr TColor clOlive = TColor(0x008080);
inline constexpr TColor clNavy = TColor(0x800000);
inline constexpr TColor clPurple = TColor(0x800080);
inline constexpr TColor clTeal = TColor(0x808000);
inline constexpr TColor clGray = TColor(0x808080);
inline constexpr TColor clSilver = TColor(0xC0C0C0);
inline constexpr TColor clRed = TColor(0x0000FF);
inline constexpr TColor clLime = TColor(0x00FF00);
inline constexpr TColor clYellow = TColor(0x00FFFF);
inline constexpr TColor clBlue = TColor(0xFF0000);
inline constexpr TColor clFuchsia = TColor(0xFF00FF);
inline constexpr TColor clAqua = TColor(0xFFFF00);
inline constexpr TColor clWhite = TColor(0xFFFFFF);
inline constexpr TColor clMoneyGreen = TColor(0xC0DCC0);
inline constexpr TColor clSkyBlue = TColor(0xF0CAA6);
inline constexpr TColor clCream = TColor(0xF0FBFF);
inline constexpr TColor clMedGray = TColor(0xA4A0A0);
inline constexpr TColor clNone = TColor(0x1FFFFFFF);     // no colour: nothing is painted
inline constexpr TColor clDefault = TColor(0x20000000);  // the control's own default

// The high byte of every system colour.
inline constexpr std::int32_t clSystemColor = static_cast<std::int32_t>(0xFF000000u);
// The system colour of the desktop's colour index (0 to 30); a widget set
// shows its style's colour for it.
constexpr TColor SystemColor(int index) { return TColor(clSystemColor | index); }
inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

// The font character set, one byte. Its type information lists the 19
// standard names in the standard order (TypeInfoOf<TFontCharset>()->Idents).
QK_INTEGER_TYPE(TFontCharset, std::uint8_t)

inline constexpr TFontCharset ANSI_CHARSET = TFontCharset(0);
inline constexpr TFontCharset DEFAULT_CHARSET = TFontCharset(1);
inline constexpr TFontCharset SYMBOL_CHARSET = TFontCharset(2);
inline constexpr TFontCharset MAC_CHARSET = TFontCharset(77);
inline constexpr TFontCharset SHIFTJIS_CHARSET = TFontCharset(128);
inline constexpr TFontCharset HANGEUL_CHARSET = TFontCharset(129);
inline constexpr TFontCharset JOHAB_CHARSET = TFontCharset(130);
inline constexpr TFontCharset GB2312_CHARSET = TFontCharset(134);
inline constexpr TFontCharset CHINESEBIG5_CHARSET = TFontCharset(136);
inline constexpr TFontCharset GREEK_CHARSET = TFontCharset(161);
inline constexpr TFontCharset TURKISH_CHARSET = TFontCharset(162);
inline constexpr TFontCharset VIETNAMESE_CHARSET = TFontCharset(163);
inline constexpr TFontCharset HEBREW_CHARSET = TFontCharset(177);
inline constexpr TFontCharset ARABIC_CHARSET = TFontCharset(178);
inline constexpr TFontCharset BALTIC_CHARSET = TFontCharset(186);
inline constexpr TFontCharset RUSSIAN_CHARSET = TFontCharset(204);
inline constexpr TFontCharset THAI_CHARSET = TFontCharset(222);
inline constexpr TFontCharset EASTEUROPE_CHARSET = TFontCharset(238);
inline constexpr TFontCharset OEM_CHARSET = TFontCharset(255);

// One of a font's styles; a font has a set of them.
QK_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
QK_SET_TYPE(TFontStyles, TFontStyle)  // TFont::Style
// Whether every character is as wide as the others (fpFixed).
QK_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)

// A font description. Size is in points and Height in pixels (negative:
// the character height without internal leading), related through
// PixelsPerInch: Height = -MulDiv(Size, PixelsPerInch, 72). Every setter
// does nothing for an unchanged value and fires OnChange otherwise.
//
// The defaults: "Tahoma", 8 points (Height -11 at 96 pixels per inch),
// DEFAULT_CHARSET, clWindowText, no style, fpDefault.
class TFont : public TPersistent {
  QK_CLASS(TFont, TPersistent)
public:
  static constexpr int DefaultPixelsPerInch = 96;  // a new font's

  TFont() = default;

  // From another font: every property at once, one OnChange; the size in
  // points is kept when the two fonts differ in pixels per inch.
  void Assign(const TPersistent* source) override;

  // The character set of the glyphs; a container switches it with each
  // language's (its CharSets list).
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TColor Color() const { return FColor; }  // of the glyphs
  void SetColor(TColor value);
  int Height() const { return FHeight; }  // pixels (see above)
  void SetHeight(int value);
  const String& Name() const { return FName; }  // the family ("Tahoma")
  // An empty name is ignored.
  void SetName(const String& value);
  TFontPitch Pitch() const { return FPitch; }  // fpFixed asks for a fixed-pitch face
  void SetPitch(TFontPitch value);
  int Size() const;        // points, from Height
  void SetSize(int value);  // sets Height
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  int PixelsPerInch() const { return FPixelsPerInch; }  // relates Size and Height
  // Changes how Size and Height relate from now on; Height stays.
  void SetPixelsPerInch(int value);

  TNotifyEvent OnChange;  // after each change; once for an Assign

protected:
  virtual void Changed();  // runs OnChange

private:
  template <class T>
  void Store(T& field, const T& value);

  String FName = u"Tahoma";
  int FHeight = -11;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int FPixelsPerInch = DefaultPixelsPerInch;
  bool FAssigning = false;
};

}  // namespace qk
