/*
 * Tests conversion between floating point or boolean values and text. Tables pair an input with
 * its expected result, and format settings passed to the calls choose the separators and currency
 * patterns. Reading is checked both on its own and on text that the writing side produced.
 */
#include "platform/core/convert.h"
#include "platform/core/exceptions.h"

#include "platform/core/settings_fixture.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qk {
namespace {

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
  struct Case {
    double value;
    const char16_t* expected;
  };
  // The plain form holds up to 15 integer digits and goes down to 0.0001: 1e14 is written out,
  // while 1e15 and 1e-5 take an exponent. Rounding to 15 significant digits turns 0.1 + 0.2 into
  // 0.3.
  const Case cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1.0, u"1"},
      {100.0, u"100"},
      {-1.5, u"-1.5"},
      {0.1, u"0.1"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {123456789012345.0, u"123456789012345"},
      {1e14, u"100000000000000"},
      {1e15, u"1E15"},
      {999999999999999.9, u"1E15"},  // rounds up into the exponent form
      {1234567890123456.0, u"1.23456789012346E15"},
      {1e20, u"1E20"},
      {1e100, u"1E100"},
      {0.0001, u"0.0001"},
      {0.00012345, u"0.00012345"},
      {1e-5, u"1E-5"},
      {1.5e-7, u"1.5E-7"},
      {-1e-10, u"-1E-10"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      {std::nan(""), u"NAN"},
      {HUGE_VAL, u"INF"},
      {-HUGE_VAL, u"-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value, test::UsSettings()), c.expected) << c.value;
  // The settings change only the decimal separator; the exponent is written the same way.
  EXPECT_EQ(FloatToStr(12.5, test::GermanSettings()), u"12,5");
  EXPECT_EQ(FloatToStr(1.5e-7, test::GermanSettings()), u"1,5E-7");
}

TEST(FloatToStrF, FormatsPrecisionAndDigits) {
  struct Case {
    long double value;
    TFloatFormat format;
    int precision, digits;
    const char16_t* expected;
  };
  // digits changes its meaning with the format. It counts decimals in ffFixed and ffNumber, but
  // sets the least number of exponent digits in ffExponent and ffGeneral, so 1e20 with 3 gives
  // E020. With ffFixed and precision 4, 1234.5678 first becomes 1235 and then gets two zero
  // decimals.
  const Case cases[] = {
      {1234.5678, ffFixed, 6, 2, u"1234.57"},
      {1234.5678, ffFixed, 4, 2, u"1235.00"},  // significant digits limit the rounding first
      {1e20, ffFixed, 15, 2, u"1E20"},         // more integer digits than precision
      {0.125, ffFixed, 15, 2, u"0.13"},
      {-0.125, ffFixed, 15, 2, u"-0.13"},
      {0.5, ffFixed, 15, 0, u"1"},
      {1.5, ffFixed, 15, 40, u"1.500000000000000000"},  // at most 18 decimals
      {1234.5, ffExponent, 4, 2, u"1.235E+03"},
      {1234.5, ffExponent, 1, 0, u"1E+3"},
      {0.0, ffExponent, 3, 0, u"0.00E+0"},
      {-1e-300, ffExponent, 2, 4, u"-1.0E-0300"},
      {1234567.5, ffNumber, 15, 1, u"1,234,567.5"},
      {123.0, ffNumber, 15, 0, u"123"},
      {-0.5, ffNumber, 15, 2, u"-0.50"},
      {1234.5, ffGeneral, 15, 0, u"1234.5"},
      {1e20, ffGeneral, 15, 3, u"1E020"},
      {1234.5, ffGeneral, 0, 0, u"1E3"},  // precision is at least 1
      {1.0L / 3, ffGeneral, 30, 0, u"0.333333333333333333"},  // and at most 18
  };
  for (const Case& c : cases)
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, test::UsSettings()), c.expected)
        << static_cast<double>(c.value) << " format " << c.format;
  EXPECT_EQ(FloatToStrF(1234567.5, ffNumber, 15, 1, test::GermanSettings()), u"1.234.567,5");
}

TEST(FloatToStrF, EveryCurrencyPattern) {
  TFormatSettings s;
  s.CurrencyString = u"EUR";
  const char16_t* positive[] = {u"EUR1.50", u"1.50EUR", u"EUR 1.50", u"1.50 EUR"};
  for (int f = 0; f < 4; ++f) {
    // The format number picks the side of the currency text and whether a space separates it from
    // the amount.
    s.CurrencyFormat = f;
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2, s), positive[f]) << f;
  }
  const char16_t* negative[] = {
      u"(EUR1.50)", u"-EUR1.50",  u"EUR-1.50",  u"EUR1.50-",  u"(1.50EUR)",  u"-1.50EUR",
      u"1.50-EUR",  u"1.50EUR-",  u"-1.50 EUR", u"-EUR 1.50", u"1.50 EUR-",  u"EUR 1.50-",
      u"EUR -1.50", u"1.50- EUR", u"(EUR 1.50)", u"(1.50 EUR)"};
  for (int f = 0; f < 16; ++f) {
    s.NegCurrFormat = f;
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2, s), negative[f]) << f;
  }
  s.NegCurrFormat = 99;  // out of range falls back to the first pattern
  EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 2, s), u"(EUR1.50)");
  // A value that rounds to zero takes the positive pattern (CurrencyFormat 3 here).
  EXPECT_EQ(FloatToStrF(-0.001, ffCurrency, 15, 2, s), u"0.00 EUR");
}

TEST(StrToFloat, ReadsWithTheSettingsSeparator) {
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  };
  // Blanks around the number are accepted, but a tab is not. Digits may be missing on one side of
  // the separator but not on both. A value too small to represent reads as 0, while one too large
  // fails.
  const Case us[] = {
      {u"1.5", true, 1.5},     {u" 1.5 ", true, 1.5},    {u"-1.5e3", true, -1500},
      {u"1E-2", true, 0.01},   {u".5", true, 0.5},       {u"5.", true, 5},
      {u"+3", true, 3},        {u"1e+2", true, 100},     {u"1e-400", true, 0},
      {u"0.1", true, 0.1},     {u"1,5", false, 0},       {u"1.5.2", false, 0},
      {u"", false, 0},         {u"  ", false, 0},        {u".", false, 0},
      {u"e5", false, 0},       {u"1e", false, 0},        {u"1e+", false, 0},
      {u"--1", false, 0},      {u"1e400", false, 0},     {u"1 000", false, 0},
      {u"\t1", false, 0},      {u"1.5x", false, 0},      {u"0x10", false, 0},
  };
  for (const Case& c : us) {
    // No case has the value -7, so a result that was never written cannot pass for a correct one.
    double v = -7;
    EXPECT_EQ(TryStrToFloat(c.text, v, test::UsSettings()), c.ok) << StringToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    }
    EXPECT_EQ(StrToFloatDef(c.text, -7, test::UsSettings()), c.ok ? c.value : -7) << StringToUtf8(c.text);
  }
  // The point is refused here even as a thousands separator, so 1.000,5 fails.
  const Case german[] = {{u"1,5", true, 1.5}, {u"-2,5E2", true, -250}, {u"1.5", false, 0}, {u"1.000,5", false, 0}};
  for (const Case& c : german) {
    double v = -7;
    EXPECT_EQ(TryStrToFloat(c.text, v, test::GermanSettings()), c.ok) << StringToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << StringToUtf8(c.text);
    }
  }
}

TEST(StrToFloat, ReadsBackTheSpecialValuesItWrites) {
  double v = 0;
  ASSERT_TRUE(TryStrToFloat(u"INF", v));
  EXPECT_EQ(v, HUGE_VAL);
  ASSERT_TRUE(TryStrToFloat(u" -inf", v));
  EXPECT_EQ(v, -HUGE_VAL);
  ASSERT_TRUE(TryStrToFloat(u"NaN", v));
  // NaN compares unequal even to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(v));
  // A sign is accepted before INF but not before NAN.
  EXPECT_FALSE(TryStrToFloat(u"-NAN", v));
}

TEST(StrToFloat, RoundTripsWhatFloatToStrWrites) {
  const double values[] = {0.1, -2.5, 1e15, 1.5e-7, 123456.789, 1e-300, 6.02214076e23, 1.0 / 3};
  for (const TFormatSettings& s : {test::UsSettings(), test::GermanSettings()}) {
    for (double v : values) {
      // Text must be read with the settings that wrote it, or the German comma would be refused.
      // Rounding to fifteen digits shifts a value by at most 5e-15 of its size, which is within
      // the 1e-14 allowed below.
      const String text = FloatToStr(v, s);
      // Fifteen digits: equal to the value rounded to fifteen digits.
      EXPECT_NEAR(StrToFloat(text, s), v, std::fabs(v) * 1e-14) << v;
    }
  }
}

TEST(StrToFloat, BadTextRaisesPlatformMessage) {
  try {
    StrToFloat(u"1,5", test::UsSettings());
    // Reached only if nothing was thrown, so a missing exception fails the test.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'1,5' is not a valid floating point value");
  }
}

TEST(BoolConversions, PlatformTextsBothWays) {
  EXPECT_EQ(BoolToStr(true), u"-1");
  EXPECT_EQ(BoolToStr(false), u"0");
  // The second argument asks for words in place of numbers.
  EXPECT_EQ(BoolToStr(true, true), u"True");
  EXPECT_EQ(BoolToStr(false, true), u"False");
  EXPECT_TRUE(StrToBool(u"-1"));
  EXPECT_TRUE(StrToBool(u"tRUE"));
  // A number other than 0 counts as true, not just the -1 that BoolToStr writes.
  EXPECT_TRUE(StrToBool(u"2"));
  EXPECT_FALSE(StrToBool(u"0"));
  EXPECT_FALSE(StrToBool(u"FALSE"));
  // The text is neither a number nor one of the two words, so the default is returned.
  EXPECT_TRUE(StrToBoolDef(u"maybe", true));
  EXPECT_FALSE(StrToBoolDef(u"NAN", false));
  try {
    StrToBool(u"maybe");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'maybe' is not a valid boolean value");
  }
}

}  // namespace
}  // namespace qk
