/*
 * Checks the general helper routines for number parsing, text and file names, mostly with tables
 * of input and expected result. The file tests work in a temporary folder, and the one that
 * changes the current folder restores it through a scope object, since that folder is shared by
 * the whole process.
 */
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

TEST(StrToInt, AcceptsDecimalAndBothHexForms) {
  struct Case {
    String text;
    bool ok;
    int value;
  };
  // Hex may fill all 32 bits, so $FFFFFFFF gives -1, while decimal stops at 2147483647. Spaces
  // around the number and a bare prefix or sign are refused.
  const Case cases[] = {
      {u"0", true, 0},           {u"-17", true, -17},      {u"+5", true, 5},
      {u"$1F", true, 31},        {u"0x1f", true, 31},      {u"0X1F", true, 31},
      {u"$FFFFFFFF", true, -1},  {u"2147483647", true, 2147483647},
      {u"2147483648", false, 0}, {u"", false, 0},          {u"0x", false, 0},
      {u" 1", false, 0},         {u"1 ", false, 0},        {u"x", false, 0},
      {u"-", false, 0},          {u"12a", false, 0},
  };
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << std::string(c.text.begin(), c.text.end());
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
    // 99 is no result in the table, so it shows that the default was used.
    EXPECT_EQ(StrToIntDef(c.text, 99), c.ok ? c.value : 99);
  }
}

TEST(ExtractFileExt, TakesTheLastDotOfTheNamePart) {
  // Only dots after the last slash count, so "a.b/main" has no extension. A closing dot is an
  // extension by itself.
  const std::pair<String, String> cases[] = {
      {u"unit1.pas", u".pas"}, {u"/src/Unit1.PAS", u".PAS"}, {u"a.b/main", u""},
      {u"archive.tar.gz", u".gz"}, {u"name.", u"."},         {u"", u""},
      {u"/home/x/.config", u".config"},
  };
  for (const auto& [name, ext] : cases) {
    EXPECT_EQ(ExtractFileExt(name), ext);
  }
}

TEST(StrToInt, BadTextRaisesPlatformMessage) {
  try {
    StrToInt(u"abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
  }
}

TEST(StrToInt64, FullRange) {
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), INT64_MIN);
  // One above the largest 64-bit value, so the default comes back.
  EXPECT_EQ(StrToInt64Def(u"9223372036854775808", 7), 7);
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
}

TEST(CaseFolding, TouchesAsciiLettersOnly) {
  EXPECT_EQ(UpperCase(u"abz\u00e4\u0436"), u"ABZ\u00e4\u0436");
  EXPECT_EQ(LowerCase(u"ABZ\u00c4"), u"abz\u00c4");
  EXPECT_TRUE(SameText(u"GetText", u"gETtEXT"));
  EXPECT_FALSE(SameText(u"\u00e4", u"\u00c4"));
  // CompareText folds case and puts a before b; CompareStr compares code units, where a (0x61)
  // follows B (0x42).
  EXPECT_LT(CompareText(u"a", u"B"), 0);
  EXPECT_GT(CompareStr(u"a", u"B"), 0);
  EXPECT_EQ(CompareText(u"ab", u"AB"), 0);
  EXPECT_LT(CompareText(u"ab", u"abc"), 0);
}

TEST(StringRoutines, TrimPosQuotedHex) {
  EXPECT_EQ(Trim(u"\t a b \r\n"), u"a b");
  EXPECT_EQ(Trim(u"  "), u"");
  EXPECT_EQ(TrimLeft(u" x "), u"x ");
  EXPECT_EQ(TrimRight(u" x "), u" x");
  // Positions count from 1, and 0 means not found, also for an empty search string. A start of 3
  // skips the match at 2.
  EXPECT_EQ(Pos(u"b", u"abcb"), 2);
  EXPECT_EQ(Pos(u"b", u"abcb", 3), 4);
  EXPECT_EQ(Pos(u"", u"abc"), 0);
  EXPECT_EQ(Pos(u"z", u"abc"), 0);
  EXPECT_EQ(QuotedStr(u"Don't"), u"'Don''t'");
  EXPECT_EQ(IntToHex(255, 4), u"00FF");
  // The digit count is a minimum: longer numbers are not cut.
  EXPECT_EQ(IntToHex(0x12345, 2), u"12345");
}

TEST(FileExists, OnlyForFilesThatAreThere) {
  test::TempDir dir;
  test::WriteFile(dir.Path("file.txt"), "x");
  std::filesystem::create_directory(dir.Path("folder"));
  EXPECT_TRUE(FileExists(dir.FileName("file.txt")));
  EXPECT_FALSE(FileExists(dir.FileName("missing.txt")));
  EXPECT_FALSE(FileExists(dir.FileName("folder")));
  EXPECT_FALSE(FileExists(dir.FileName("file.txt/below")));
  EXPECT_FALSE(FileExists(u""));
}

// Restores the current folder when the test ends.
class CurrentDirScope {
public:
  // The old folder is saved in the initialiser, before the body switches.
  explicit CurrentDirScope(const String& dir) : FSaved(GetCurrentDir()) { EXPECT_TRUE(SetCurrentDir(dir)); }
  ~CurrentDirScope() { SetCurrentDir(FSaved); }

private:
  String FSaved;
};

TEST(ExpandFileName, ResolvesAgainstTheCurrentFolderAsText) {
  test::TempDir dir;
  const String base = ExpandFileName(Utf8ToString(dir.Path().string()));
  // Declared after dir, so the old folder is restored before the temporary one goes.
  CurrentDirScope scope(base);
  EXPECT_EQ(GetCurrentDir(), base);
  const String parent = base.substr(0, base.rfind(u'/'));
  struct Case {
    String name, expanded;
  };
  // The names are resolved as text and need not exist. A closing slash is kept, and ".." at the
  // root stays there.
  const Case cases[] = {
      {u"", u""},
      {u"a.qkl", base + u"/a.qkl"},
      {u"./a.qkl", base + u"/a.qkl"},
      {u"sub//x/../a.qkl", base + u"/sub/a.qkl"},
      {u"../a.qkl", parent + u"/a.qkl"},
      {u"missing/", base + u"/missing/"},
      {u".", base},
      {u"/abs/./b/../c", u"/abs/c"},
      {u"/../../x", u"/x"},
      {u"/", u"/"},
      {u"/..", u"/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandFileName(c.name), c.expanded) << StringToUtf8(c.name);
}

TEST(ExpandFileName, SetCurrentDirRefusesAMissingFolder) {
  const String before = GetCurrentDir();
  EXPECT_FALSE(SetCurrentDir(u"/no/such/folder/here"));
  EXPECT_FALSE(SetCurrentDir(u""));
  EXPECT_EQ(GetCurrentDir(), before);
}

}  // namespace
}  // namespace qk
