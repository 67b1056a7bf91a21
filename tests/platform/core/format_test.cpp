/*
 * Checks Format, which fills specifiers in a UTF-16 text from a list of typed arguments. Tables of
 * FormatCase go through ExpectFormats for good formats and ExpectConvertError for bad ones. The
 * good cases cover integers and text, argument indexes and stars, then floats under two sets of
 * regional settings. The error cases tell an unusable format or argument type from an argument
 * that is missing.
 */
#include "platform/core/exceptions.h"
#include "platform/core/format.h"

#include "platform/core/settings_fixture.h"

#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qk {
namespace {

struct FormatCase {
  const char16_t* format;
  // The list only refers to its values. They live as long as the local table that is initialised
  // with them, so a FormatCase must not be copied out of its test.
  std::initializer_list<TVarRec> args;
  // Null in the error tables, where the message is built from the format instead.
  const char16_t* expected;
};

// The call is wrapped so that a raised error fails its own case and the rest of the table still
// runs; the result then stays empty.
void ExpectFormats(const FormatCase* begin, const FormatCase* end, const TFormatSettings& settings) {
  for (const FormatCase* c = begin; c != end; ++c) {
    String result;
    EXPECT_NO_THROW(result = Format(c->format, c->args, settings)) << "format " << StringToUtf8(c->format);
    EXPECT_EQ(result, c->expected) << "format " << StringToUtf8(c->format);
  }
}

// Compares the whole message, not just the exception type, because both kinds of error raise the
// same class.
void ExpectConvertError(const FormatCase& c, const String& message) {
  try {
    Format(c.format, c.args);
    ADD_FAILURE() << "no error for " << StringToUtf8(c.format);
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

TEST(Format, IntegersAndText) {
  // For integers the precision is the least number of digits, sign not counted, so "%.4d" turns
  // -42 into -0042. For text it is the greatest length, while a width only pads and never cuts.
  // Unsigned and hex output keep the size of the argument: -1 gives eight F digits as an int and
  // sixteen as a 64-bit value.
  const FormatCase cases[] = {
      {u"%d", {42}, u"42"},
      {u"%d", {-42}, u"-42"},
      {u"%D items", {3}, u"3 items"},
      {u"%5d|", {42}, u"   42|"},
      {u"%-5d|", {42}, u"42   |"},
      {u"%.4d", {-42}, u"-0042"},
      {u"%6.4d", {42}, u"  0042"},
      {u"%.1d", {123}, u"123"},
      {u"%d", {std::numeric_limits<std::int64_t>::min()}, u"-9223372036854775808"},
      {u"%d", {4294967295u}, u"4294967295"},
      {u"%d", {std::size_t{7}}, u"7"},
      {u"%u", {-1}, u"4294967295"},
      {u"%u", {std::int64_t{-1}}, u"18446744073709551615"},
      {u"%x", {255}, u"FF"},
      {u"%.4x", {255}, u"00FF"},
      {u"%x", {-1}, u"FFFFFFFF"},
      {u"%X", {std::int64_t{-1}}, u"FFFFFFFFFFFFFFFF"},
      {u"%s", {u"abc"}, u"abc"},
      {u"%.2s", {u"abc"}, u"ab"},
      {u"%5s|", {u"abc"}, u"  abc|"},
      {u"%-5s|", {u"abc"}, u"abc  |"},
      {u"%2s", {u"abcdef"}, u"abcdef"},
      {u"%s", {u'x'}, u"x"},
      {u"%s", {static_cast<const Char*>(nullptr)}, u""},
      {u"<%s>", {StringView(u"view")}, u"<view>"},
      {u"100%% of %s", {u"it"}, u"100% of it"},
      {u"%p", {reinterpret_cast<const void*>(0x1234)}, sizeof(void*) == 8 ? u"0000000000001234" : u"00001234"},
      {u"no specifiers", {}, u"no specifiers"},
      {u"%s", {u"unused extra"}, u"unused extra"},
  };
  ExpectFormats(std::begin(cases), std::end(cases), test::UsSettings());
}

TEST(Format, IndexesAndStars) {
  // A star takes its number from the argument list and moves on to the next argument. In "%*:d"
  // with 1, 7, 8 the star reads index 1, so argument 1, the 7, is printed.
  const FormatCase cases[] = {
      {u"%1:s %0:s", {u"a", u"b"}, u"b a"},
      // After an indexed specifier the next one continues from there.
      {u"%d %d %0:d %d", {10, 20}, u"10 20 10 20"},
      {u"%0:s\r\n%1:s\r\n%0:s", {u"x", u"y"}, u"x\r\ny\r\nx"},
      {u"%*d|", {5, 42}, u"   42|"},
      {u"%-*d|", {5, 42}, u"42   |"},
      {u"%.*f", {3, 1.23456}, u"1.235"},
      {u"%*.*f|", {8, 2, 3.14159}, u"    3.14|"},
      {u"%*:d", {1, 7, 8}, u"7"},
      {u"%2:-4d|", {0, 0, 9}, u"9   |"},
      {u"%*d|", {-3, 5}, u"5|"},  // a negative width means none
  };
  ExpectFormats(std::begin(cases), std::end(cases), test::UsSettings());
}

TEST(Format, FloatsWithUsSettings) {
  // For "%e" and "%g" the precision counts all digits, so "%.3e" shows 1.23. Rounding can carry:
  // 9.96 to one digit becomes 1E+001, and 999.999 gains a thousands separator. A value that rounds
  // to zero loses its minus sign. "%g" turns to an exponent when the whole part has more digits
  // than the precision or the value is very small.
  const FormatCase cases[] = {
      {u"%e", {1234.5}, u"1.23450000000000E+003"},
      {u"%.3e", {1234.5}, u"1.23E+003"},
      {u"%.4e", {1234.5}, u"1.235E+003"},  // an exact half rounds away from zero
      {u"%e", {-0.000123}, u"-1.23000000000000E-004"},
      {u"%e", {0.0}, u"0.00000000000000E+000"},
      {u"%.1e", {9.96}, u"1E+001"},
      {u"%f", {1234.5}, u"1234.50"},
      {u"%f", {1234.5L}, u"1234.50"},
      {u"%.0f", {2.5}, u"3"},
      {u"%.0f", {-2.5}, u"-3"},
      {u"%.2f", {0.125}, u"0.13"},
      {u"%.2f", {-0.001}, u"0.00"},
      {u"%.3f", {1e-10}, u"0.000"},
      {u"%.1f", {0.05}, u"0.1"},
      {u"%.2f", {1e16}, u"10000000000000000.00"},
      {u"%8.2f|", {-3.14159}, u"   -3.14|"},
      {u"%g", {1234.5}, u"1234.5"},
      {u"%g", {0.1}, u"0.1"},
      {u"%g", {1e20}, u"1E20"},
      {u"%g", {0.0001}, u"0.0001"},
      {u"%g", {0.00001}, u"1E-5"},
      {u"%.3g", {1234.5}, u"1.23E3"},
      {u"%n", {1234567.891}, u"1,234,567.89"},
      {u"%.0n", {1234567.891}, u"1,234,568"},
      {u"%n", {-1234.5}, u"-1,234.50"},
      {u"%n", {999.999}, u"1,000.00"},
      {u"%n", {12.0}, u"12.00"},
      {u"%m", {1234.5}, u"$1,234.50"},
      {u"%m", {-1234.5}, u"($1,234.50)"},
      {u"%.0m", {5.0}, u"$5"},
      {u"%f", {std::nan("")}, u"NAN"},
      {u"%e", {-HUGE_VAL}, u"-INF"},
      {u"%5g|", {HUGE_VAL}, u"  INF|"},
  };
  ExpectFormats(std::begin(cases), std::end(cases), test::UsSettings());
}

TEST(Format, FloatsWithGermanSettings) {
  // Separators, the place of the currency sign and the form of negative amounts all come from the
  // settings; compare the parentheses in the US table.
  const FormatCase cases[] = {
      {u"%f", {1234.5}, u"1234,50"},
      {u"%n", {1234567.891}, u"1.234.567,89"},
      {u"%e", {1234.5}, u"1,23450000000000E+003"},
      {u"%g", {0.5}, u"0,5"},
      {u"%m", {1234.5}, u"1.234,50 \u20ac"},
      {u"%m", {-1234.5}, u"-1.234,50 \u20ac"},
      {u"%d", {1234567}, u"1234567"},  // integers never take separators
  };
  ExpectFormats(std::begin(cases), std::end(cases), test::GermanSettings());
}

TEST(Format, TakesTheGlobalSettingsByDefault) {
  // The global settings are shared by the whole test program, so they are put back before the
  // checks. The second call shows that they are read again each time. 2.25 is exact in binary, so
  // it is a true half and rounds to 2.3.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = u',';
  const String result = Format(u"%.1f", {2.25});
  FormatSettings = saved;
  EXPECT_EQ(result, u"2,3");
  EXPECT_EQ(Format(u"%.1f", {2.25}), u"2.3");
}

TEST(Format, TextArgumentsAreNotCopiedButStayValidForTheCall) {
  const String owned = u"owned text";
  // The temporary string lives until the end of the full expression, which covers the call; an
  // argument list kept for longer would refer to freed text.
  EXPECT_EQ(Format(u"%s/%s", {owned, String(u"temporary")}), u"owned text/temporary");
}

TEST(Format, BadFormatsRaiseConvertErrorWithThePlatformMessage) {
  // Arguments are not converted to suit the specifier: an integer is refused for "%f" and "%s", a
  // bool for "%d". Oversized widths and precisions are refused both when written out and when a
  // star supplies them.
  const FormatCase cases[] = {
      {u"%", {1}, nullptr},
      {u"abc %5", {1}, nullptr},
      {u"%k", {1}, nullptr},
      {u"%k", {}, nullptr},  // a bad type is reported before a missing argument
      {u"%5-d", {1}, nullptr},
      {u"%d", {u"text"}, nullptr},
      {u"%d", {1.5}, nullptr},
      {u"%d", {true}, nullptr},
      {u"%s", {5}, nullptr},
      {u"%s", {false}, nullptr},
      {u"%f", {1}, nullptr},
      {u"%x", {2.0}, nullptr},
      {u"%p", {5}, nullptr},
      {u"%*d", {u"x", 1}, nullptr},
      {u"%99999d", {1}, nullptr},
      {u"%.99999s", {u"a"}, nullptr},
      {u"%*d", {100000, 1}, nullptr},
  };
  for (const FormatCase& c : cases)
    ExpectConvertError(c, u"Format '" + String(c.format) + u"' invalid or incompatible with argument");
}

TEST(Format, MissingArgumentsRaiseConvertErrorNamingTheFormat) {
  // Indexes start at 0, so "%2:d" needs three arguments. In "%*d" the only argument is used up as
  // the width, leaving none for the value.
  const FormatCase cases[] = {
      {u"%d", {}, nullptr},
      {u"%d %d", {1}, nullptr},
      {u"%2:d", {1, 2}, nullptr},
      {u"%*d", {5}, nullptr},
  };
  for (const FormatCase& c : cases) ExpectConvertError(c, u"No argument for format '" + String(c.format) + u"'");
}

}  // namespace
}  // namespace qk
