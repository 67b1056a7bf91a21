/*
 * Checks the conversion of extended, double, single and currency values to decimal text and back.
 * Most tests format a value, parse the text again and compare bits or scaled integers, since
 * comparing floating-point values would not tell 0.0 from -0.0. Fixed tables pin the exact
 * spelling, and seeded random values, the same on each run, cover the range. Values without a text
 * and malformed input must make the Try functions return false.
 */
#include "platform/streams/floattext.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace qk::test {
namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value; after a failure
// the caller still gets a string to compare.
std::string Text(const TExtended80& value) {
  String text;
  EXPECT_TRUE(TryFormatExtended(value, text));
  return StringToUtf8(text);
}

TEST(FloatText, DoublesAsTheirShortestText) {
  // The table holds both edges of plain notation: 0.0001 stays plain while 0.00001 becomes 1E-5,
  // and fifteen integer digits stay plain while 1e15 becomes 1E15.
  struct Case {
    double Value;
    const char* Text;
  } cases[] = {
      {0.0, "0.0"}, {-0.0, "-0.0"}, {1.0, "1.0"}, {1.5, "1.5"}, {-12.25, "-12.25"}, {0.1, "0.1"},
      {100.0, "100.0"}, {0.001, "0.001"}, {0.0001, "0.0001"}, {0.00001, "1E-5"}, {2.5e10, "25000000000.0"},
      {1e15, "1E15"}, {1.25e-7, "1.25E-7"}, {123456789012345.0, "123456789012345.0"},
      {1.7976931348623157e308, "1.7976931348623157E308"}, {5e-324, "5E-324"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(Text(DoubleToExtended(c.Value)), c.Text);
    TExtended80 back;
    ASSERT_TRUE(TryParseExtended(Utf8ToString(c.Text), back));
    EXPECT_EQ(back, DoubleToExtended(c.Value));
    double d;
    ASSERT_TRUE(TryParseDouble(Utf8ToString(c.Text), d));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(c.Value));
  }
}

TEST(FloatText, ExtendedValuesBeyondDoublesTakeEighteenDigitsOrMore) {
  // The extended value nearest 0.1 is not a double: 18 digits keep it apart.
  TExtended80 tenth;
  // The trailing zeros matter. The test above reads the short text 0.1 as the widened double,
  // while these 18 digits give the nearest extended value, so dropping zeros when formatting would
  // change the value read back.
  ASSERT_TRUE(TryParseExtended(u"0.100000000000000000", tenth));
  EXPECT_NE(tenth, DoubleToExtended(0.1));
  EXPECT_EQ(Text(tenth), "0.100000000000000000");
  // 2^64 - 1 needs all 20 digits.
  EXPECT_EQ(Text(PackExtended(false, ExtendedBias + 63, ~std::uint64_t{0})), "1.8446744073709551615E19");
  // The largest extended value and the smallest denormal.
  const TExtended80 largest = PackExtended(false, 0x7FFE, ~std::uint64_t{0});
  const TExtended80 tiniest = PackExtended(true, 0, 1);
  EXPECT_EQ(Text(largest), "1.189731495357231765E4932");
  EXPECT_EQ(Text(tiniest), "-3.64519953188247460E-4951");
  for (const TExtended80& value : {largest, tiniest}) {
    TExtended80 back;
    ASSERT_TRUE(TryParseExtended(Utf8ToString(Text(value)), back));
    EXPECT_EQ(back, value);
  }
}

TEST(FloatText, EveryFiniteExtendedValueReadsBackToItsBits) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 600; ++i) {
    // Exponents all over the range, with and without low mantissa bits.
    const auto biased = static_cast<std::uint16_t>(random() % 0x7FFF);
    std::uint64_t mantissa = random();
    // Clearing the low 11 of 64 bits leaves 53, the precision of a double, for every third value.
    if (i % 3 == 0) mantissa &= ~std::uint64_t{0x7FF};
    // The top mantissa bit must be clear for exponent 0 and set for the others; otherwise the
    // encoding is invalid and has no text.
    mantissa = biased == 0 ? mantissa >> 1 : mantissa | (std::uint64_t{1} << 63);
    const TExtended80 value = PackExtended(i % 2 == 0, biased, mantissa);
    const std::string text = Text(value);
    TExtended80 back;
    ASSERT_TRUE(TryParseExtended(Utf8ToString(text), back)) << text;
    ASSERT_EQ(back, value) << text;
  }
}

TEST(FloatText, NoTextForInfinitiesAndNaNs) {
  String text;
  EXPECT_FALSE(TryFormatExtended(DoubleToExtended(std::numeric_limits<double>::infinity()), text));
  EXPECT_FALSE(TryFormatExtended(PackExtended(false, 0x7FFF, 0xC000000000000000ull), text));
  EXPECT_FALSE(TryFormatExtended(PackExtended(false, 10, 1), text));  // unnormal
  EXPECT_FALSE(TryFormatDouble(std::numeric_limits<double>::quiet_NaN(), text));
  EXPECT_FALSE(TryFormatSingle(-std::numeric_limits<float>::infinity(), text));
}

TEST(FloatText, SinglesAndDoublesRoundTrip) {
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isfinite(single)) continue;
    String text;
    ASSERT_TRUE(TryFormatSingle(single, text));
    float back;
    ASSERT_TRUE(TryParseSingle(text, back));
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(single));
  }
  String text;
  ASSERT_TRUE(TryFormatSingle(0.1f, text));
  // The digits must be the shortest for a single: widened to a double, 0.1f would need
  // 0.10000000149011612.
  EXPECT_EQ(text, u"0.1");
}

TEST(FloatText, Currency) {
  struct Case {
    // The amount in ten-thousandths, so 15000 is 1.5 and -1 is -0.0001.
    std::int64_t Scaled;
    const char16_t* Text;
  } cases[] = {
      {0, u"0.0"}, {15000, u"1.5"}, {-1, u"-0.0001"}, {12345678, u"1234.5678"}, {50000, u"5.0"},
      {std::numeric_limits<std::int64_t>::max(), u"922337203685477.5807"},
      {std::numeric_limits<std::int64_t>::min(), u"-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCurrency(c.Scaled), c.Text);
    std::int64_t back;
    ASSERT_TRUE(TryParseCurrency(c.Text, back)) << StringToUtf8(c.Text);
    EXPECT_EQ(back, c.Scaled);
  }
  std::int64_t value;
  ASSERT_TRUE(TryParseCurrency(u"1.00005", value));  // a tie, to even
  EXPECT_EQ(value, 10000);
  // 10001.5 ten-thousandths lies between 10001 and 10002 and goes up to the even one, whereas
  // 10000.5 above went down.
  ASSERT_TRUE(TryParseCurrency(u"1.00015", value));
  EXPECT_EQ(value, 10002);
  ASSERT_TRUE(TryParseCurrency(u"2E3", value));
  EXPECT_EQ(value, 20000000);
  // One step above the largest 64-bit value. The same digits with a minus sign are accepted in the
  // table, so the range must be checked with the sign in mind.
  EXPECT_FALSE(TryParseCurrency(u"922337203685477.5808", value));
}

TEST(FloatText, MalformedNumbers) {
  TExtended80 e;
  double d;
  // Digits are required on both sides of a point and after the exponent mark, a leading plus is
  // refused, and the whole text must be used up.
  for (const char16_t* text : {u"", u"-", u"1.", u".5", u"1e", u"1E+", u"+1", u"1.5x", u"1 "})
    EXPECT_FALSE(TryParseExtended(text, e)) << StringToUtf8(text);
  EXPECT_FALSE(TryParseExtended(u"1E5000", e));
  EXPECT_FALSE(TryParseDouble(u"1E400", d));
  ASSERT_TRUE(TryParseExtended(u"1E400", e));  // fine for an extended value
  EXPECT_EQ(Text(e), "1.00000000000000000E400");
}

}  // namespace
}  // namespace qk::test
