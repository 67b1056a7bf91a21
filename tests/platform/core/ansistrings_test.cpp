#include "platform/core/ansistrings.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

TEST(AnsiCase, MapsEveryLetter) {
  EXPECT_EQ(AnsiUpperCase(u"stra\u00dfe \u00e4\u00f6\u00fc \u0436\u0438\u0437\u043d\u044c abc"),
            u"STRA\u00dfE \u00c4\u00d6\u00dc \u0416\u0418\u0417\u041d\u042c ABC");  // ß has no single upper case
  EXPECT_EQ(AnsiLowerCase(u"\u00c4\u00d6\u00dc \u0416\u0418\u0417\u041d\u042c ABC 1-2"),
            u"\u00e4\u00f6\u00fc \u0436\u0438\u0437\u043d\u044c abc 1-2");
  EXPECT_EQ(AnsiUpperCase(u"\u03b1\u03b2\u03b3 \u0105\u0119"), u"\u0391\u0392\u0393 \u0104\u0118");
}

TEST(AnsiCase, HandlesSurrogatesAndKeepsLengths) {
  EXPECT_EQ(AnsiUpperCase(u"\U00010428x"), u"\U00010400X");  // a letter outside the BMP
  EXPECT_EQ(AnsiLowerCase(u"\U00010400"), u"\U00010428");
  EXPECT_EQ(AnsiUpperCase(u"\xd800" u"a\xdc00"), u"\xd800" u"A\xdc00");  // lone surrogates stay
  EXPECT_EQ(AnsiUpperCase(u""), u"");
}

TEST(AnsiCompareText, FoldsEveryLetter) {
  EXPECT_TRUE(AnsiSameText(u"\u00c4RGER", u"\u00e4rger"));
  EXPECT_TRUE(AnsiSameText(u"\u041f\u0420\u0418\u0412\u0415\u0422", u"\u043f\u0440\u0438\u0432\u0435\u0442"));
  EXPECT_TRUE(AnsiSameText(u"\u212a", u"k"));  // the Kelvin sign folds with k
  EXPECT_FALSE(AnsiSameText(u"Stra\u00dfe", u"STRASSE"));
  EXPECT_FALSE(AnsiSameText(u"a", u"ab"));
  EXPECT_EQ(AnsiCompareText(u"\u00e4", u"\u00c4"), 0);
  EXPECT_LT(AnsiCompareText(u"a", u"B"), 0);
  EXPECT_GT(AnsiCompareText(u"b", u"A"), 0);
  EXPECT_LT(AnsiCompareText(u"abc", u"ABCD"), 0);
  EXPECT_GT(AnsiCompareText(u"abcd", u"ABC"), 0);
  // Upper-case folding puts letters before '_' as CompareText does.
  EXPECT_LT(AnsiCompareText(u"a", u"_"), 0);
  // An ASCII start hands over to the general comparison where a letter is not ASCII.
  EXPECT_TRUE(AnsiSameText(u"TfrmMain.\u00c4rger", u"TFRMMAIN.\u00e4RGER"));
  EXPECT_EQ(AnsiCompareText(u"ab\u212a", u"ABk"), 0);
  EXPECT_LT(AnsiCompareText(u"abc\u00e4", u"ABD"), 0);
  EXPECT_LT(AnsiCompareText(u"x\U0001F600", u"X\uff41"), 0);
  // Code-unit order: a character outside the BMP sorts before U+FFxx.
  EXPECT_LT(AnsiCompareText(u"\U0001F600", u"\uff41"), 0);
}

TEST(StringReplace, Flags) {
  struct Case {
    const char16_t *source, *from, *to;
    TReplaceFlags flags;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"Hello hello", u"hello", u"bye", {}, u"Hello bye"},
      {u"hello hello", u"hello", u"bye", {}, u"bye hello"},
      {u"hello hello", u"hello", u"bye", {rfReplaceAll}, u"bye bye"},
      {u"Hello HELLO", u"hello", u"bye", {rfIgnoreCase}, u"bye HELLO"},
      {u"Hello HELLO", u"hello", u"bye", {rfReplaceAll, rfIgnoreCase}, u"bye bye"},
      {u"\u041f\u0440\u0438\u0432\u0435\u0442 \u041f\u0420\u0418\u0412\u0415\u0422", u"\u043f\u0440\u0438\u0432\u0435\u0442",
       u"x", {rfReplaceAll, rfIgnoreCase}, u"x x"},
      {u"\u00c4pfel \u00e4pfel", u"\u00e4PFEL", u"-", {rfReplaceAll, rfIgnoreCase}, u"- -"},
      {u"aaa", u"aa", u"b", {rfReplaceAll}, u"ba"},
      {u"a.a", u"a", u"aa", {rfReplaceAll}, u"aa.aa"},  // the new text is not searched again
      {u"abc", u"", u"x", {rfReplaceAll}, u"abc"},
      {u"abc", u"z", u"x", {rfReplaceAll}, u"abc"},
      {u"abc", u"abc", u"", {}, u""},
      {u"", u"a", u"b", {rfReplaceAll}, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringReplace(c.source, c.from, c.to, c.flags), c.expected) << StringToUtf8(c.source) << " / " << StringToUtf8(c.from);
}

}  // namespace
}  // namespace qk
