/*
 * Checks that text is split into lines at CR LF, CR or LF, either as copies or as views, and
 * joined again with a chosen separator. Splitting forgets which break was used, so a round trip
 * settles on one kind.
 */
#include "platform/core/lines.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

using Lines = std::vector<String>;

TEST(Lines, SplitAtEveryKindOfBreak) {
  const std::pair<String, Lines> cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\rb", {u"a", u"b"}},
      {u"a\nb", {u"a", u"b"}},
      {u"a\r\nb\r\n", {u"a", u"b"}},              // a trailing break adds no line
      {u"a\n\n", {u"a", u""}},
      {u"\r\n", {u""}},
      {u"\n\r", {u"", u""}},                      // LF then CR: two breaks
      {u"a\r\r\nb\n\rc", {u"a", u"", u"b", u"", u"c"}},
      {u" x \t", {u" x \t"}},                     // nothing trimmed
      {String(u"a\0b", 3), {String(u"a\0b", 3)}},  // NUL is an ordinary character here
  };
  // The text stays in the table while the views are used; they point into it and must not outlive
  // it.
  for (const auto& [text, lines] : cases) {
    EXPECT_EQ(SplitLines(text), lines);
    // The views are the same lines, inside the text itself.
    const std::vector<StringView> views = SplitLineViews(text);
    EXPECT_EQ(Lines(views.begin(), views.end()), lines);
    for (const StringView view : views)
      EXPECT_TRUE(view.data() >= text.data() && view.data() + view.size() <= text.data() + text.size());
  }
}

TEST(Lines, JoinWithOrWithoutTrailingSeparator) {
  struct Case {
    Lines lines;
    bool afterLast;
    String expected;
  };
  // An empty list gives empty text even with a separator asked for after the last line.
  const Case cases[] = {
      {{}, false, u""},
      {{}, true, u""},
      {{u""}, true, u"\r\n"},
      {{u"a", u"b"}, false, u"a\r\nb"},
      {{u"a", u"b"}, true, u"a\r\nb\r\n"},
      {{u"a", u"", u"b"}, false, u"a\r\n\r\nb"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinLines(c.lines, u"\r\n", c.afterLast), c.expected);
  EXPECT_EQ(JoinLines({u"a", u"b"}, u"|", false), u"a|b");
}

TEST(Lines, SplitThenJoinNormalisesBreaks) {
  // The last line had no break and gains one, so joining does not restore the original text.
  EXPECT_EQ(JoinLines(SplitLines(u"a\rb\nc\r\nd"), u"\r\n", true), u"a\r\nb\r\nc\r\nd\r\n");
}

}  // namespace
}  // namespace qk
