// The translation figures per owner and language, and the lines whose number
// of texts is not the number of languages.
#include "translators/coverage.h"
#include "translators/translators_fixture.h"

#include <gmock/gmock.h>

namespace qk::test {
namespace {

using ::testing::ElementsAre;

// The four counts as one value, so that a single EXPECT_EQ compares them all. In the expected
// figures Translated and Untranslated add up to Entries, and Identical counts some of the
// translated ones again: {6, 3, 3, 1} is 3 + 3 = 6, with 1 of the translated 3 equal to the
// source.
struct TFigures {
  int Entries, Translated, Untranslated, Identical;
  bool operator==(const TFigures&) const = default;
};

TFigures FiguresOf(const TLanguageCoverage& c) { return {c.Entries, c.Translated, c.Untranslated, c.Identical}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFigures. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const TFigures& f, std::ostream* os) {
  *os << "{" << f.Entries << ", " << f.Translated << ", " << f.Untranslated << ", " << f.Identical << "}";
}

TEST_F(TranslatorsTest, EachOwnersLanguagesAreCounted) {
  // The Russian Open is English, and one line of the main form holds a
  // fourth text: a translation that held the delimiter.
  std::string bytes = kSampleFile;
  const std::string open = "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C";
  // Only the first occurrence is replaced. The text has to be in the sample: otherwise find gives
  // npos and replace throws std::out_of_range.
  bytes.replace(bytes.find(open), open.size(), "Open");
  bytes.replace(bytes.find("Third~!@#Dritter~!@#~!@#"), 25, "Third~!@#Drit~!@#ter~!@#~!@#");
  const auto file = Open("app.qkl", bytes);
  const TFileCoverage coverage = MeasureCoverage(*file, 1);
  EXPECT_THAT(coverage.LanguageNames, ElementsAre(u"English", u"Deutsch", u"Русский"));
  ASSERT_EQ(coverage.Owners.size(), 2u);

  const TOwnerCoverage& main = coverage.Owners[1];
  EXPECT_EQ(main.Owner, u"TfrmMain");
  // Languages is indexed from 0 while language numbers start at 1, so index 0 is English, the
  // source here. The source is not counted as identical to itself.
  EXPECT_EQ(FiguresOf(main.Languages[0]), (TFigures{6, 6, 0, 0}));
  EXPECT_EQ(FiguresOf(main.Languages[1]), (TFigures{6, 5, 1, 0}));
  // Russian has the caption of Button1, now "Open" as in English and so the identical one, the
  // width, and "ter", which the extra delimiter moved into Russian's place on the ListView1 line.
  EXPECT_EQ(FiguresOf(main.Languages[2]), (TFigures{6, 3, 3, 1}));
  EXPECT_THAT(main.Languages[2].UntranslatedEntries,
              ElementsAre(u"Captions: TfrmMain.TfrmMain", u"Hints: TfrmMain.Button1", u"Strings: TfrmMain.IDS_1"));
  ASSERT_EQ(main.Mismatched.size(), 1u);
  EXPECT_EQ(main.Mismatched[0].Context, u"Collections: TfrmMain.ListView1.Items[2].Caption");
  // The texts are "Third", "Drit", "ter" and an empty one: every delimiter closes a text, also
  // when nothing stands before it.
  EXPECT_EQ(main.Mismatched[0].Texts, 4);
  EXPECT_EQ(main.Mismatched[0].Languages, 3);

  const TOwnerCoverage& about = coverage.Owners[0];
  EXPECT_EQ(FiguresOf(about.Languages[2]), (TFigures{1, 0, 1, 0}));
  ASSERT_EQ(about.Mismatched.size(), 1u);
  // Label1 has an English and a German text only. The missing third makes the line a mismatch and
  // also leaves Russian untranslated above.
  EXPECT_EQ(about.Mismatched[0].Texts, 2);

  // The totals are the sums over both owners: 6 + 1 entries, 3 + 0 translated, 3 + 1 untranslated,
  // 1 + 0 identical.
  EXPECT_EQ(FiguresOf(coverage.Total[2]), (TFigures{7, 3, 4, 1}));
  EXPECT_EQ(coverage.Total[2].UntranslatedEntries.front(), u"Captions: TfrmAbout.Label1");
}

TEST_F(TranslatorsTest, TheSourceDecidesWhichEntriesCount) {
  const auto file = Open("app.qkl", kSampleFile);
  // IDS_2 has only a German text: it counts with German as the source.
  const TFileCoverage coverage = MeasureCoverage(*file, 2);
  // English has 5 of the 6 entries that count, since IDS_2 now counts and has no English text.
  EXPECT_EQ(FiguresOf(coverage.Owners[1].Languages[0]), (TFigures{6, 5, 1, 0}));
  EXPECT_EQ(FiguresOf(coverage.Owners[1].Languages[1]), (TFigures{6, 6, 0, 0}));
  // The sample has three languages, so there is no source 4.
  EXPECT_THROW(MeasureCoverage(*file, 4), Exception);
}

// The file with one text changed: the text between the n-th and the n+1-th
// delimiter of the line keyed key.
std::string WithText(std::string bytes, const std::string& key, int n, const std::string& text) {
  // The line break in front ties the key to the start of a line, and + 2 steps over it again. The
  // key must be in the file, or the offsets mean nothing.
  std::size_t at = bytes.find("\r\n" + key + "=") + 2;
  std::size_t start = bytes.find('=', at) + 1;
  // n is a language number from 1. For 1 the loop does not run and the text starts right after
  // "="; for 3 it steps over two delimiters of 4 bytes each.
  for (int i = 1; i < n; ++i) start = bytes.find("~!@#", start) + 4;
  const std::size_t end = bytes.find("~!@#", start);
  // The delimiters on both sides stay, so an empty text takes one language's form away without
  // moving the texts of the languages after it.
  return bytes.replace(start, end - start, text);
}

TEST_F(TranslatorsTest, APluralMessageIsTranslatedWhenEveryFormItsLanguageNeedsIsThere) {
  struct TCase {
    const char* What;
    std::string Bytes;
    int Language;
    TFigures Figures;
  };
  // Each case has two entries, the plain string IDS_1 and the message IDS_7, whose forms count
  // together as one. One missing form that the language needs therefore turns {2, 2, 0, 0} into
  // {2, 1, 1, 0}.
  const TCase cases[] = {
      {"every form", kPluralFile, 3, {2, 2, 0, 0}},
      {"Russian without \"many\"", WithText(kPluralFile, "TfrmMain.IDS_7[many]", 3, ""), 3, {2, 1, 1, 0}},
      {"Russian without \"other\", which only fractions take", kPluralFile, 3, {2, 2, 0, 0}},
      {"Polish without \"few\"", WithText(kPluralFile, "TfrmMain.IDS_7[few]", 4, ""), 4, {2, 1, 1, 0}},
      {"Japanese with \"other\" alone", kPluralFile, 5, {2, 2, 0, 0}},
      {"Japanese with \"one\" in place of \"other\"",
       WithText(WithText(kPluralFile, "TfrmMain.IDS_7[other]", 5, ""), "TfrmMain.IDS_7[one]", 5, "%d"), 5,
       {2, 1, 1, 0}},
      {"Arabic without \"two\"", WithText(kPluralFile, "TfrmMain.IDS_7[two]", 6, ""), 6, {2, 1, 1, 0}},
      {"German as English", WithText(WithText(kPluralFile, "TfrmMain.IDS_7[one]", 2, "%d file"),
                                     "TfrmMain.IDS_7[other]", 2, "%d files"),
       2, {2, 2, 0, 1}},
      // French needs "one" and "other" only: gettext's formula has no form for its "many".
      {"French", std::string(kPluralFile).replace(kPluralFile.find("Deutsch"), 7, "Français"), 2, {2, 2, 0, 0}},
      {"English without \"other\"", WithText(kPluralFile, "TfrmMain.IDS_7[other]", 1, ""), 1, {2, 1, 1, 0}},
  };
  for (const TCase& c : cases) {
    const auto file = Open("app.qkl", c.Bytes);
    const TFileCoverage coverage = MeasureCoverage(*file, 1);
    const TLanguageCoverage& counts = coverage.Owners[0].Languages[static_cast<std::size_t>(c.Language - 1)];
    EXPECT_EQ(FiguresOf(counts), c.Figures) << c.What;
    // The message is listed once under its ID, without the category that is missing.
    if (c.Figures.Untranslated > 0)
      EXPECT_THAT(counts.UntranslatedEntries, ElementsAre(u"Plurals: TfrmMain.IDS_7")) << c.What;
  }
}

}  // namespace
}  // namespace qk::test
