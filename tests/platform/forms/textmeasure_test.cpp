#include "platform/forms/textmeasure.h"

#include "platform/core/graphics.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

// The default font is 11 pixels high: 7 pixels a character, 14 a line.
TEST(TextMeasure, HeadlessApproximationIsFixedPerCharacterAndLine) {
  TFont font;
  ASSERT_EQ(font.Height(), -11);
  EXPECT_EQ(TextExtent(font, u"Hello"), (TSize{35, 14}));
  EXPECT_EQ(TextExtent(font, u""), (TSize{0, 14}));
  // One line: a break is just another character.
  EXPECT_EQ(TextExtent(font, u"a\nb"), (TSize{21, 14}));
}

TEST(TextMeasure, WrappedExtentBreaksAtLineBreaksAndBlanks) {
  TFont font;
  struct Case {
    const char16_t* text;
    int maxWidth;
    TSize expected;
  } cases[] = {
      {u"one two three", 0, {91, 14}},          // no wrapping
      {u"one two three", 1000, {91, 14}},       // fits
      {u"one two three", 48, {35, 42}},         // "one" / "two" / "three"
      {u"one two three", 56, {49, 28}},         // "one two" / "three"
      {u"a\r\nbb\ncc\rd", 0, {14, 56}},         // CR LF, LF and CR each end a line
      {u"abcdefghij xy", 28, {70, 28}},         // a long word stands alone
      {u"", 100, {0, 14}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrappedTextExtent(font, c.text, c.maxWidth), c.expected)
        << String(c.text).size() << " units at " << c.maxWidth;
  }
}

TEST(TextMeasure, ScalesWithTheFontHeight) {
  TFont font;
  font.SetHeight(-20);
  EXPECT_EQ(TextExtent(font, u"ab"), (TSize{22, 24}));
}

}  // namespace
}  // namespace qk
