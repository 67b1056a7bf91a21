/*
 * Checks MulDiv, TFont and the named constants of colors and charsets. MulDiv comes first because
 * the font's conversion between points and pixels follows the same rounding. The font tests then
 * cover change notification, copying with Assign, and access to the properties by name through the
 * type information.
 */
#include "platform/core/graphics.h"

#include "platform/core/rtti.h"
#include "platform/core/sysutils.h"
#include "sample_components.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

// Division rounds to nearest: 8 * 96 / 72 = 10.67 gives 11, and -11 * 72 / 96 = -8.25 gives -8. A
// zero divisor or a result beyond 32 bits gives -1, which a caller cannot tell from a true result
// of -1.
TEST(MulDiv, RoundsHalfAwayFromZero) {
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(-11, 72, 96), -8);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(3, -1, 2), -2);
  EXPECT_EQ(MulDiv(5, 1, 0), -1);
  EXPECT_EQ(MulDiv(1 << 30, 8, 1), -1);  // does not fit
  // 2^33 / 4 is 2^31, one more than the largest 32-bit integer.
  EXPECT_EQ(MulDiv(1 << 30, 8, 4), -1);
  EXPECT_EQ(MulDiv(1 << 30, 8, 8), 1 << 30);  // the product itself may exceed 32 bits
}

TEST(Font, StartsWithTheDefaults) {
  TFont font;
  EXPECT_EQ(font.Name(), u"Tahoma");
  EXPECT_EQ(font.Size(), 8);
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(font.Color(), clWindowText);
  EXPECT_TRUE(font.Style().Empty());
  EXPECT_EQ(font.Pitch(), fpDefault);
  EXPECT_EQ(font.PixelsPerInch(), 96);
}

TEST(Font, SizeAndHeightFollowEachOther) {
  struct Case {
    int size, ppi, height;
  };
  // The height is minus size * ppi / 72, rounded: 10 points at 96 is 13.33, so -13, and at 144 it
  // is exactly -20.
  const Case cases[] = {{8, 96, -11},  {9, 96, -12},  {10, 96, -13}, {12, 96, -16},
                        {8, 120, -13}, {10, 144, -20}, {72, 96, -96}, {0, 96, 0}};
  for (const auto& c : cases) {
    TFont font;
    // The resolution is set first because SetSize works out the pixel height from it.
    font.SetPixelsPerInch(c.ppi);
    font.SetSize(c.size);
    EXPECT_EQ(font.Height(), c.height) << c.size << "pt at " << c.ppi;
    EXPECT_EQ(font.Size(), c.size);
  }
  TFont font;
  font.SetHeight(13);  // a positive height is the cell height: the size reads negative
  // 13 * 72 / 96 = 9.75 rounds to 10, with the sign turned round.
  EXPECT_EQ(font.Size(), -10);
}

TEST(Font, OnChangeFiresOncePerRealChange) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  font.SetName(u"Segoe UI");
  font.SetName(u"Segoe UI");
  font.SetName(u"");  // ignored
  // Size 8 means height -11, which the font already has, so no event is due.
  font.SetSize(8);    // unchanged height
  font.SetSize(9);
  font.SetStyle({fsBold, fsItalic});
  font.SetCharset(RUSSIAN_CHARSET);
  font.SetColor(clRed);
  font.SetPitch(fpFixed);
  // One each for the new name, size 9, style, charset, color and pitch; the repeated name, the
  // empty name and size 8 add nothing.
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(font.Name(), u"Segoe UI");
}

TEST(Font, AssignCopiesEverythingWithOneChange) {
  TFont source;
  source.SetName(u"Courier New");
  source.SetSize(10);
  source.SetStyle({fsUnderline});
  source.SetCharset(GREEK_CHARSET);
  source.SetColor(clBtnText);
  source.SetPitch(fpFixed);
  TFont target;
  int changes = 0;
  target.OnChange = [&](TObject*) { ++changes; };
  target.Assign(&source);
  // Six properties differ, yet listeners hear of it once, after a single Assign.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.Name(), u"Courier New");
  EXPECT_EQ(target.Height(), -13);
  EXPECT_EQ(target.Style(), TFontStyles{fsUnderline});
  EXPECT_EQ(target.Charset(), GREEK_CHARSET);
  EXPECT_EQ(target.Color(), clBtnText);
  EXPECT_EQ(target.Pitch(), fpFixed);
  target.Assign(&source);
  EXPECT_EQ(changes, 1);  // nothing differed

  // At another resolution the size in points is kept.
  TFont scaled;
  // Copying the pixel height of -13 would make the text smaller at 144 ppi; keeping 10 points
  // gives 10 * 144 / 72 = 20 pixels.
  scaled.SetPixelsPerInch(144);
  scaled.Assign(&source);
  EXPECT_EQ(scaled.Size(), 10);
  EXPECT_EQ(scaled.Height(), -20);

  TComponent other(nullptr);
  // An object of an unrelated class is refused with an error that names both classes.
  EXPECT_EQ(MessageOf<EConvertError>([&] { target.Assign(&other); }),
            u"Cannot assign a TComponent to a TFont");
}

TEST(Font, PropertiesArePublishedWithTheirStreamRules) {
  TFont font;
  std::vector<String> names;
  for (auto prop : GetPropList(&font, tkProperties)) names.push_back(prop->Name());
  // Properties are listed by name, with the event after them.
  EXPECT_EQ(names, (std::vector<String>{u"Charset", u"Color", u"Height", u"Name", u"Pitch",
                                        u"Size", u"Style", u"OnChange"}));
  SetOrdProp(&font, u"Charset", 204);
  EXPECT_EQ(font.Charset(), RUSSIAN_CHARSET);
  SetStrProp(&font, u"Name", u"Arial");
  SetSetProp(&font, u"Style", u"[fsBold]");
  // Setting Size by name goes through the same conversion as SetSize: 12 * 96 / 72 = 16.
  SetOrdProp(&font, u"Size", 12);
  EXPECT_EQ(font.Height(), -16);
  EXPECT_EQ(GetSetProp(&font, u"Style"), u"fsBold");
  EXPECT_EQ(GetEnumProp(&font, u"Pitch"), u"fpDefault");
  // Size only restates Height in points, so it is not stored.
  EXPECT_FALSE(IsStoredProp(&font, u"Size"));
  EXPECT_FALSE(GetPropInfo(&font, u"Height")->HasDefault());
  EXPECT_EQ(GetPropInfo(&font, u"Pitch")->Default(), fpDefault);
  EXPECT_EQ(GetPropInfo(&font, u"Charset")->TypeName(), u"TFontCharset");
  EXPECT_EQ(GetPropInfo(&font, u"Color")->TypeName(), u"TColor");
}

TEST(Font, NamedConstantsOfColorsAndCharsets) {
  String ident;
  EXPECT_TRUE(IntToIdent(TypeInfoOf<TColor>(), clWindowText, ident));
  EXPECT_EQ(ident, u"clWindowText");
  EXPECT_TRUE(IntToIdent(TypeInfoOf<TColor>(), clSilver, ident));
  EXPECT_EQ(ident, u"clSilver");
  EXPECT_FALSE(IntToIdent(TypeInfoOf<TColor>(), 0x123456, ident));
  std::int64_t value = 0;
  EXPECT_TRUE(IdentToInt(TypeInfoOf<TColor>(), u"clBtnFace", value));
  // The constant has its top bit set, so it is a negative 32-bit number; without the cast the
  // comparison would use the large unsigned value and fail.
  EXPECT_EQ(value, static_cast<std::int32_t>(0xFF00000F));
  auto charsets = TypeInfoOf<TFontCharset>()->Idents;
  // ASSERT, because the lines below index into the table and must not run on a shorter one.
  ASSERT_EQ(charsets.size(), 19u);
  EXPECT_EQ(String(charsets[15].Name), u"RUSSIAN_CHARSET");
  EXPECT_EQ(charsets[15].Value, 204);
  EXPECT_TRUE(IdentToInt(TypeInfoOf<TFontCharset>(), u"OEM_CHARSET", value));
  EXPECT_EQ(value, 255);
  EXPECT_EQ(TypeInfoOf<TFontCharset>()->MaxValue, 255);
}

}  // namespace
}  // namespace qk::test
