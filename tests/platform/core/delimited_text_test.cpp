/*
 * Checks how a TStringList turns its items into one text and back, through CommaText,
 * DelimitedText and Text. Tables pair items with text; Fill loads a list and ItemsOf reads it out
 * for comparison. CommaText has fixed rules, while DelimitedText follows the delimiter, quote
 * character and strict flag in force at the time of the call. The rule behind the quoting is that
 * written text must read back as the same items.
 */
#include "platform/core/stringlist.h"
#include "platform/core/utf.h"
#include "strings_fixture.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using test::Items;
using test::ItemsOf;

std::string Show(const String& s) { return StringToUtf8(s); }

// Each case is checked both ways, first writing the items and then reading the text into the same
// list.
TEST(CommaText, QuotesOnlyWhatCouldNotBeReadBack) {
  struct Case {
    Items items;
    String text;
  };
  // Commas, double quotes, blanks and control characters force quotes; an apostrophe or a no-break
  // space does not. A single empty item is written as a quoted empty string, since empty text
  // reads back as no items, while two empty items need only the comma. Strings holding NUL are
  // given a length because the literal alone would end at the NUL.
  const Case cases[] = {
      {{}, u""},
      {{u""}, u"\"\""},
      {{u"", u""}, u","},
      {{u"a", u"", u"b"}, u"a,,b"},
      {{u"Option:", u"Value:"}, u"Option:,Value:"},
      {{u"a b"}, u"\"a b\""},
      {{u"a,b"}, u"\"a,b\""},
      {{u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
      {{u"x\"y", u"it's"}, u"\"x\"\"y\",it's"},
      {{u"tab\there", u"cr\rlf\n"}, u"\"tab\there\",\"cr\rlf\n\""},
      {{u"\x1f", u"!"}, u"\"\x1f\",!"},
      {{String(u"a\0b", 3)}, String(u"\"a\0b\"", 5)},
      {{u"\u00e4\u0436\u00a0"}, u"\u00e4\u0436\u00a0"},
  };
  for (const auto& c : cases) {
    TStringList list;
    test::Fill(list, c.items);
    EXPECT_EQ(list.CommaText(), c.text) << Show(c.text);
    list.SetCommaText(c.text);
    EXPECT_EQ(ItemsOf(list), c.items) << Show(c.text);
  }
}

TEST(CommaText, ParsingGroupsQuotesAndSeparatesAtBlanksAndCommas) {
  struct Case {
    String text;
    Items items;
  };
  // Runs of blanks and control characters separate items and are dropped around a comma, but each
  // further comma adds an empty item. A quote has a meaning only at the start of an item.
  const Case cases[] = {
      {u"", {}},
      {u" \t\r\n", {}},
      {u"a b", {u"a", u"b"}},
      {u"  a ,  b  ", {u"a", u"b"}},
      {u"a\tb\r\nc", {u"a", u"b", u"c"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u",a", {u"", u"a"}},
      {u"a,", {u"a", u""}},
      // Only a delimiter at the very end adds an empty item.
      {u"a, ", {u"a"}},
      {u"a , , b", {u"a", u"", u"b"}},
      {u"\"\"", {u""}},
      {u"\"\",\"\"", {u"", u""}},
      {u"\"a b\",c", {u"a b", u"c"}},
      {u"\"a\"\"b\"", {u"a\"b"}},
      {u"\"\"\"\"", {u"\""}},
      {u"\"x\" , \"\" , y", {u"x", u"", u"y"}},
      // A quote inside an unquoted item is an ordinary character.
      {u"a\"b c", {u"a\"b", u"c"}},
      // Text right after a closing quote starts the next item.
      {u"\"a\"b", {u"a", u"b"}},
      // An unclosed quote runs to the end.
      {u"\"a, b", {u"a, b"}},
      {u"'a b'", {u"'a", u"b'"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(ItemsOf(list), c.items) << Show(c.text);
  }
}

TEST(CommaText, IgnoresTheDelimitedTextSettings) {
  TStringList list;
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  list.SetStrictDelimiter(true);
  list.SetCommaText(u"a;b 'c d',\"e f\"");
  // Apostrophes do not group here and the semicolon does not split, although both were set above.
  EXPECT_EQ(ItemsOf(list), (Items{u"a;b", u"'c", u"d'", u"e f"}));
  EXPECT_EQ(list.CommaText(), u"a;b,'c,d',\"e f\"");
}

TEST(DelimitedText, StrictDelimiterDecidesWhetherBlanksSeparate) {
  struct Case {
    String text;
    bool strict;
    Items items;
  };
  // Strict mode splits at the delimiter alone and keeps blanks and line breaks as part of the
  // item; quotes group in both modes. Without it a NUL separates just like a blank, so the same
  // five characters give two items or three.
  const Case cases[] = {
      {u"a b;c", false, {u"a", u"b", u"c"}},
      {u"a b;c", true, {u"a b", u"c"}},
      {u" a ; b ", false, {u"a", u"b"}},
      {u" a ; b ", true, {u" a ", u" b "}},
      {u"'x;y';z", true, {u"x;y", u"z"}},
      {u"'x;y';z", false, {u"x;y", u"z"}},
      {u"'it''s'", true, {u"it's"}},
      {u"a;;b;", true, {u"a", u"", u"b", u""}},
      {u"a,b", true, {u"a,b"}},
      {u"line\r\nbreak;x", true, {u"line\r\nbreak", u"x"}},
      {String(u"a\0b;c", 5), true, {String(u"a\0b", 3), u"c"}},
      {String(u"a\0b;c", 5), false, {u"a", u"b", u"c"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // The settings go in before the text because the text is split when it is set, by the rules
    // then in force.
    list.SetDelimiter(u';');
    list.SetQuoteChar(u'\'');
    list.SetStrictDelimiter(c.strict);
    list.SetDelimitedText(c.text);
    EXPECT_EQ(ItemsOf(list), c.items) << Show(c.text) << " strict=" << c.strict;
  }
}

TEST(DelimitedText, WritingQuotesBlanksOnlyWithoutStrictDelimiter) {
  TStringList list;
  test::Fill(list, {u"a b", u"c;d", u"e'f", u"", u"\t"});
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  // A quote inside an item is doubled, so e'f becomes 'e''f'. The empty item needs no quotes
  // between two visible delimiters.
  EXPECT_EQ(list.DelimitedText(), u"'a b';'c;d';'e''f';;'\t'");
  list.SetStrictDelimiter(true);
  // The text is built anew on each call, so changing the flag is enough to change the quoting of
  // the same items.
  EXPECT_EQ(list.DelimitedText(), u"a b;'c;d';'e''f';;\t");
}

// Items must come back from their own delimited text, whatever the settings;
// a blank delimiter without strict delimiting is the case that needs quoted
// empty items.
TEST(DelimitedText, RoundTripsForEveryDelimiterKind) {
  // The lists aim at what is easily lost: empty items at both ends, blanks and quotes at the
  // edges, and items that contain the delimiters themselves. Five delimiters, two modes and three
  // lists make 30 round trips.
  const Items items[] = {
      {u"", u"a", u"", u""},
      {u" lead", u"trail ", u"mid dle", u"\"q\"", u"'s'"},
      {u"a;b", u"a,b", u"a\tb", u"a|b", u""},
  };
  for (Char delimiter : {u',', u';', u'|', u' ', u'\t'}) {
    for (bool strict : {false, true}) {
      for (const auto& original : items) {
        TStringList list;
        test::Fill(list, original);
        list.SetDelimiter(delimiter);
        list.SetStrictDelimiter(strict);
        const String text = list.DelimitedText();
        list.SetDelimitedText(text);
        EXPECT_EQ(ItemsOf(list), original) << "delimiter=" << int(delimiter) << " strict=" << strict
                                           << " text=" << Show(text);
      }
    }
  }
}

TEST(DelimitedText, BlankDelimiterQuotesEmptyItems) {
  TStringList list;
  test::Fill(list, {u"a", u"", u"b"});
  list.SetDelimiter(u' ');
  // Without the quotes there would be two blanks in a row, which read back as one gap, and the
  // empty item would vanish.
  EXPECT_EQ(list.DelimitedText(), u"a \"\" b");
}

// The last line gets a break as well, which keeps an empty list (no text) apart from a list with
// one empty line (a lone CR LF).
TEST(Text, JoinsEveryLineWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), u"");
  test::Fill(list, {u""});
  EXPECT_EQ(list.Text(), u"\r\n");
  test::Fill(list, {u"a", u"", u"b"});
  EXPECT_EQ(list.Text(), u"a\r\n\r\nb\r\n");
}

TEST(Text, SplitsAtCrLfLoneCrAndLoneLf) {
  struct Case {
    String text;
    Items lines;
  };
  // CR LF is one break, but LF CR is two, so "a\n\rb" has an empty line in the middle. A break at
  // the very end closes its line and adds no other.
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb\nc\r\nd\r", {u"a", u"b", u"c", u"d"}},
      {u"\r\n", {u""}},
      {u"a\r\n\r\n", {u"a", u""}},
      {u"\n\n", {u"", u""}},
      {u"a\n\rb", {u"a", u"", u"b"}},
      {u"a\r\r\nb", {u"a", u"", u"b"}},
      {u" x \t", {u" x \t"}},
      {String(u"a\0b", 3), {String(u"a\0b", 3)}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // SetText must replace what is there; this item would show up if it appended, even for empty
    // text.
    list.Add(u"old");
    list.SetText(c.text);
    EXPECT_EQ(ItemsOf(list), c.lines) << Show(c.text);
  }
}

}  // namespace
}  // namespace qk
