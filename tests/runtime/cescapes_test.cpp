#include "runtime/cescapes.h"

#include <gtest/gtest.h>

namespace qk::test {
namespace {

struct EscapeCase {
  const char16_t* Written;
  String Decoded;
};

class DecodeCEscapesTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(DecodeCEscapesTest, Decodes) {
  EXPECT_EQ(DecodeCEscapes(GetParam().Written), GetParam().Decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeCEscapesTest,
    ::testing::Values(
        // Simple escapes, each in a text.
        EscapeCase{uR"(say \"hi\")", u"say \"hi\""}, EscapeCase{uR"(it\'s)", u"it's"},
        EscapeCase{uR"(why\?)", u"why?"}, EscapeCase{uR"(C:\\dir)", u"C:\\dir"},
        EscapeCase{uR"(\a\b\f\n\r\t\v)", u"\a\b\f\n\r\t\v"}, EscapeCase{uR"(a\tb)", u"a\tb"},
        // Octal: one to three digits, then plain text again.
        EscapeCase{uR"(\101)", u"A"}, EscapeCase{uR"(\0)", String(1, u'\0')},
        EscapeCase{uR"(\7x)", u"\ax"}, EscapeCase{uR"(\1012)", u"A2"}, EscapeCase{uR"(\18)", u"\u00018"},
        EscapeCase{uR"(\777)", String(1, Char(0777))},
        // Hex: one or two digits of either case, then plain text again.
        EscapeCase{uR"(\x41)", u"A"}, EscapeCase{uR"(\x4)", u"\u0004"}, EscapeCase{uR"(\x4a)", u"J"},
        EscapeCase{uR"(\xFFF)", u"\u00FFF"}, EscapeCase{uR"(\x4g)", u"\u0004g"},
        // "\x" without a hex digit stays, and so does the next character.
        EscapeCase{uR"(\xZ)", uR"(\xZ)"}, EscapeCase{uR"(\x)", uR"(\x)"}, EscapeCase{uR"(\x\n)", u"\\x\n"},
        // Unknown escapes and a final backslash stay as written.
        EscapeCase{uR"(\q)", uR"(\q)"}, EscapeCase{uR"(\8)", uR"(\8)"}, EscapeCase{uR"(end\)", uR"(end\)"},
        EscapeCase{uR"(\)", uR"(\)"}, EscapeCase{u"", u""}, EscapeCase{u"plain", u"plain"},
        // A decoded backslash does not start another escape.
        EscapeCase{uR"(\\n)", uR"(\n)"}));

}  // namespace
}  // namespace qk::test
