/*
 * Checks the conversion between the binary form of streamed components and its text form, in both
 * directions and down to the byte. Two constants, HandMade and HandMadeText, describe the same
 * form; one test converts between them, another reads the binary into live components, and the
 * truncation and corruption tests derive damaged input from it. Small tables cover string
 * suffixes, parser errors with line and column, and reader errors with byte offsets. ToText and
 * ToBinary wrap the two converters and let their exceptions through, which the error tests rely
 * on.
 */
#include "platform/streams/textform.h"

#include "platform/core/sample_components.h"
#include "platform/core/utf.h"
#include "platform/streams/componentstreams.h"
#include "stream_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace qk::test {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

// Runs the binary-to-text converter over memory. The result is copied into a string because output
// ends with the function. A view is taken so that callers can pass part of a buffer, as the
// truncation test does.
std::string ToText(std::string_view binary) {
  TReadOnlyMemoryStream input(binary);
  TMemoryStream output;
  ObjectBinaryToText(input, output);
  return std::string(output.Bytes());
}

// The reverse of ToText. The returned bytes contain zeros, so callers must keep them in strings
// with a length and not treat them as C strings.
std::string ToBinary(std::string_view text) {
  TReadOnlyMemoryStream input(text);
  TMemoryStream output;
  ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

// Exactly 64 characters (26 + 10 + 26 + 2), the number a wrapped string puts on one line, so each
// copy fills one line of the expected text. Four copies plus "tail" give 260 characters, or 0x104,
// too many for the one-byte length of vaString; the length bytes 04 01 00 00 in HandMade depend on
// this.
const std::string Line64 = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ01";

// A stream made by hand with every value tag; vaNull ends the lists.
const std::string HandMade = std::string() +
    "TPF0"
    "\x0D" "TStreamedForm" "\x07" "frmMain"
    "\x07" "Caption" "\x06" "\x0C" "Don't\r\npanic"          // vaString
    "\x05" "Count" "\x02" "\xFE"                             // vaInt8 -2
    "\x05" "Ratio" "\x05" "\0\0\0\0\0\0\0\xC0\xFF\x3F"s      // vaExtended 1.5
    "\x05" "Scale" "\x0F" "\0\0\x20\x40"s                    // vaSingle 2.5
    "\x03" "Big" "\x13" "\0\0\0\0\0\x01\0\0"s                // vaInt64 2^40
    "\x06" "Letter" "\x06" "\x01" "Z"                        // vaString
    "\x05" "Shape" "\x07" "\x08" "tsSquare"                  // vaIdent
    "\x07" "Options" "\x0B" "\x06" "toBold" "\x08" "toHidden" "\0"s  // vaSet
    "\x07" "Visible" "\x08"                                  // vaFalse
    "\x05" "Color" "\x07" "\x05" "tcRed"                     // vaIdent
    "\x04" "Wide" "\x12" "\x06\0\0\0"s                       // vaWString, 6 units
        "W\0i\0d\0e\0 \0\x13\x27"s
    "\x05" "Short" "\x14" "\x0C\0\0\0"s                      // vaUTF8String, 12 bytes
        "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"
    "\x09" "Pen.Width" "\x03" "\xE8\x03"                     // vaInt16 1000
    "\x09" "Pen.Color" "\x04" "\xA0\x86\x01\0"s              // vaInt32 100000
    "\x0D" "Lines.Strings" "\x01"                            // vaList
        "\x06" "\x03" "one"
        "\x14" "\x02\0\0\0"s "\xC3\xBC"
        "\0"s                                                // vaNull
    "\x04" "Link" "\x0D"                                     // vaNil
    "\x07" "OnClick" "\x07" "\x0B" "ButtonClick"
    "\x04" "Data" "\x0A" "\x28\0\0\0"s                       // vaBinary, 40 bytes
        "\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"s
        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F"
        "\x20\x21\x22\x23\x24\x25\x26\x27"
    "\x06" "Marked" "\x09"                                   // vaTrue
    "\0"s                                                    // end of properties
    "\xF2" "\x02" "\x03"                                     // child position 3
        "\x09" "TStreamed" "\x01" "A"
        "\x05" "Ratio" "\x10" "\x98\x3A\0\0\0\0\0\0"s        // vaCurrency 1.5
        "\x04" "Link" "\x07" "\x01" "B"
        "\0\0"s
    "\xF4"                                                   // inline
        "\x09" "TStreamed" "\x01" "B"
        "\x05" "Ratio" "\x11" "\0\0\0\0\x10\xF9\xE5\x40"s    // vaDate 45000.5
        "\0\0"s
    "\x09" "TStreamed" "\x01" "C"
        "\x05" "Ratio" "\x15" "\x9A\x99\x99\x99\x99\x99\xB9\x3F"  // vaDouble 0.1
        "\x07" "Caption" "\x0C" "\x04\x01\0\0"s + Line64 + Line64 + Line64 + Line64 + "tail"  // vaLString
        "\0\0"s
    "\0"s;                                                   // end of children

// The expected text for HandMade, byte for byte, so indentation and line breaks count. Real
// suffixes keep the tag: s single, c currency, d date, f double, and none for extended. The
// currency bytes 98 3A are 15000, which divided by 10000 gives 1.5c. The 40 bytes of Data appear
// as a row of 32 and a row of 8. A change to either constant needs the matching change in the
// other.
const std::string HandMadeText = std::string() +
    "object frmMain: TStreamedForm\n"
    "  Caption = 'Don''t'#13#10'panic'\n"
    "  Count = -2\n"
    "  Ratio = 1.5\n"
    "  Scale = 2.5s\n"
    "  Big = 1099511627776\n"
    "  Letter = 'Z'\n"
    "  Shape = tsSquare\n"
    "  Options = [toBold, toHidden]\n"
    "  Visible = False\n"
    "  Color = tcRed\n"
    "  Wide = 'Wide \xE2\x9C\x93'w\n"
    "  Short = '\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82'\n"
    "  Pen.Width = 1000\n"
    "  Pen.Color = 100000\n"
    "  Lines.Strings = (\n"
    "    'one'\n"
    "    '\xC3\xBC')\n"
    "  Link = nil\n"
    "  OnClick = ButtonClick\n"
    "  Data = {\n"
    "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "    2021222324252627}\n"
    "  Marked = True\n"
    "  object A: TStreamed [3]\n"
    "    Ratio = 1.5c\n"
    "    Link = B\n"
    "  end\n"
    "  inline B: TStreamed\n"
    "    Ratio = 45000.5d\n"
    "  end\n"
    "  object C: TStreamed\n"
    "    Ratio = 0.1f\n"
    "    Caption = \n"
    "      '" + Line64 + "' +\n"
    "      '" + Line64 + "' +\n"
    "      '" + Line64 + "' +\n"
    "      '" + Line64 + "' +\n"
    "      'tail'\n"
    "  end\n"
    "end\n";

// Shared fixture for the tests below; it holds no state of its own, so they don't depend on the
// order they run in.
class TextForm : public ::testing::Test {
protected:
  // Reading a form creates its children from the class names in the stream, so the classes must be
  // registered first. This runs before each test, so the registration must bear being repeated.
  void SetUp() override { RegisterStreamedClasses(); }
};

// Each direction is compared with a constant written by hand rather than with the other's output,
// so a mistake made the same way by both converters can't cancel out. Hex makes a mismatch in the
// binary readable.
TEST_F(TextForm, HandMadeStreamWithEveryTagConvertsBothWays) {
  EXPECT_EQ(ToText(HandMade), HandMadeText);
  EXPECT_EQ(Hex(ToBinary(HandMadeText)), Hex(HandMade));
}

// Reads the same bytes without going through text, to show that the tags carry the intended values
// into real properties.
TEST_F(TextForm, HandMadeStreamReads) {
  TStreamedForm form(nullptr);
  TReadOnlyMemoryStream stream(HandMade);
  ReadComponentFromStream(stream, &form);
  EXPECT_EQ(form.Caption, u"Don't\r\npanic");
  EXPECT_EQ(form.Count, -2);
  EXPECT_EQ(form.Ratio, 1.5);
  EXPECT_EQ(form.Scale, 2.5f);
  EXPECT_EQ(form.Big, std::int64_t{1} << 40);
  EXPECT_EQ(form.Letter, u'Z');
  EXPECT_EQ(form.Shape, tsSquare);
  EXPECT_EQ(form.Options, (TTestOptions{toBold, toHidden}));
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(form.Color, tcRed);
  EXPECT_EQ(form.Wide, u"Wide \u2713");
  EXPECT_EQ(form.Short, u"Привет");
  EXPECT_EQ(form.Pen()->Width, 1000);
  EXPECT_EQ(form.Pen()->Color, TTestColor(100000));
  // Text() ends each line with a line break, the last one included.
  EXPECT_EQ(form.Lines()->Text(), u"one\r\nü\r\n");
  EXPECT_EQ(form.Link(), nullptr);
  EXPECT_EQ(form.OnClick.MethodName(), u"ButtonClick");
  ASSERT_EQ(form.Data.size(), 40u);
  // The bytes of Data count up from 0, so the last of 40 is 39, or 0x27; this shows that the block
  // was neither shifted nor cut.
  EXPECT_EQ(form.Data[39], '\x27');
  EXPECT_TRUE(form.Marked);
  // Fatal on a mismatch, because the lines below index the children and cast them without further
  // checks.
  ASSERT_EQ(form.ComponentCount(), 3);
  // A is expected at index 0 although its prefix gives child position 3; the index follows the
  // order in the stream.
  auto a = static_cast<TStreamed*>(form.Components(0));
  auto b = static_cast<TStreamed*>(form.Components(1));
  auto c = static_cast<TStreamed*>(form.Components(2));
  EXPECT_EQ(a->Ratio, 1.5);
  // A names B before B has appeared in the stream, so this reference can be set only once B
  // exists.
  EXPECT_EQ(a->Link(), b);
  EXPECT_TRUE(b->ComponentState().Contains(csInline));
  EXPECT_EQ(b->Ratio, 45000.5);
  // An exact comparison is right here: vaDouble stores the eight bytes of the double itself, so no
  // rounding takes place.
  EXPECT_EQ(c->Ratio, 0.1);
  EXPECT_EQ(c->Caption, Utf8ToString(Line64 + Line64 + Line64 + Line64 + "tail"));
}

// A string without a suffix gets its tag from its content: vaString for short ASCII, vaUTF8String
// once there are other characters. A suffix is written only where that choice would lose the
// original tag: 'abc' stored as vaLString needs the l, while #133 stored as UTF-8 needs nothing.
TEST_F(TextForm, StringsKeepTheirTagsThroughSuffixes) {
  struct Case {
    std::string Value;  // tag and payload
    std::string Text;
  } cases[] = {
      {"\x06\x03" "abc", "'abc'"},
      {"\x06\x00"s, "''"},
      {"\x0C\x03\0\0\0abc"s, "'abc'l"},             // vaLString that vaString would hold
      {"\x14\x03\0\0\0abc"s, "'abc'u"},             // vaUTF8String of ASCII
      {"\x14\0\0\0\0"s, "''u"},
      {"\x12\x02\0\0\0a\0\xFF\xFE"s, "'a\xEF\xBB\xBF'w"},  // vaWString: U+FEFF is printable
      {"\x12\x01\0\0\0\x00\xD8"s, "#55296w"},       // a lone surrogate keeps its code
      {"\x06\x04" "caf\xE9", "'caf'#233a"},         // 8-bit bytes as codes
      {"\x0C\x02\0\0\0\x80\x81"s, "#128#129l"},
      {"\x06\x03" "a\x7F\x09", "'a'#127#9"},
      {"\x14\x02\0\0\0\xC2\x85"s, "#133"},           // a C1 control
      {"\x14\x04\0\0\0\xF0\x9F\x98\x80"s, "'\xF0\x9F\x98\x80'"},
      {"\x06\x03" "'''", "''''''''"},
  };
  for (const auto& c : cases) {
    // The smallest object around one value: signature, class X, an empty object name, and property
    // P. The two zeros at the end close the property list and the child list. The s suffix on the
    // joined literals keeps the zero byte of the empty name.
    const std::string binary = "TPF0" "\x01" "X" "\x00" "\x01" "P"s + c.Value + "\0\0"s;
    // With an empty object name, the text has the class alone, without a colon.
    const std::string text = "object X\n  P = " + c.Text + "\nend\n";
    EXPECT_EQ(ToText(binary), text);
    EXPECT_EQ(Hex(ToBinary(text)), Hex(binary)) << c.Text;
  }
}

TEST_F(TextForm, LongStringsWrapAndContinue) {
  // 70 + 2 + 60 = 132 characters, which is the length byte 0x84 below, so the value still fits a
  // vaString.
  const std::string value = std::string(70, 'x') + "\r\n" + std::string(60, 'y');
  const std::string binary = "TPF0" "\x01" "X" "\x00" "\x01" "P" "\x06" "\x84"s + value + "\0\0"s;
  const std::string text = ToText(binary);
  // Lines are cut after 64 characters of the value, not of the text: 132 splits into 64, 64 and 4.
  // The middle line holds 6 x, the line break counted as two, and 56 y, though #13#10 takes more
  // room. A value that wraps starts on a line of its own.
  EXPECT_EQ(text, "object X\n  P = \n    '" + std::string(64, 'x') + "' +\n    '" + std::string(6, 'x') +
                      "'#13#10'" + std::string(56, 'y') + "' +\n    '" + std::string(4, 'y') + "'\nend\n");
  // The parts joined by + come back as one value under the original tag.
  EXPECT_EQ(ToBinary(text), binary);
  // Any split of a string into parts reads the same.
  EXPECT_EQ(ToBinary("object X\n P='a'+'b' + \n #99 +'d'\nend"), ToBinary("object X P = 'abcd' end"));
}

TEST_F(TextForm, CollectionsListsAndNumbers) {
  // Starts from text because these values are easier to write that way. Min is the lowest 64-bit
  // integer, whose digits without the sign exceed the highest one. Tiny lies far below the range
  // of a double, so it survives only if the real is kept in extended precision.
  const std::string text =
      "object X\n"
      "  Items = <\n"
      "    item\n"
      "      Caption = 'a'\n"
      "      Sub.Items = <>\n"
      "    end\n"
      "    item [3]\n"
      "      Values = (\n"
      "        1\n"
      "        (\n"
      "          -129)\n"
      "        ())\n"
      "    end>\n"
      "  Empty = <>\n"
      "  Set = []\n"
      "  Block = {}\n"
      "  Reference = Form2.Button1\n"
      "  Null = Null\n"
      "  Min = -9223372036854775808\n"
      "  Tiny = 1.20000000000000000E-4000\n"
      "end\n";
  const std::string binary = ToBinary(text);
  EXPECT_EQ(ToText(binary), text);
  // The collection tag 0E is followed at once by the 01 that opens the first item's properties, as
  // that item has no order number; 07 is the length of "Caption".
  EXPECT_THAT(Hex(binary), HasSubstr(Hex("\x0E\x01\x07" "Caption" "\x06\x01" "a"s)));
  EXPECT_THAT(Hex(binary), HasSubstr(Hex("\x02\x03\x01"s)));  // item order 3, then its list
  // Hexadecimal integers and upper-case suffixes are read too.
  EXPECT_EQ(ToBinary("object X P = $FF Q = 1.5S end"), ToBinary("object X P = 255 Q = 1.5s end"));
}

// Lines and columns count from 1. A wrong token is reported where it starts: in "P 5" the parser
// finds no property without "=", so it complains about P in column 3. Inside a token the place
// depends on the error: 12ab points at the a in column 9, a number out of range at its first digit
// in column 7, and #70000 at the digit that takes the code past 65535.
TEST_F(TextForm, ParserErrorsSayWhere) {
  struct Case {
    const char* Text;
    const char16_t* Message;
  } cases[] = {
      {"", u"Line 1, column 1: 'object' expected"},
      {"object X\n  P 5\nend", u"Line 2, column 3: 'object' expected"},
      {"object X\n  P = \nend", u"Line 3, column 4: 'object' expected"},  // "end" is the value,
      {"object X: \nend", u"Line 2, column 4: 'object' expected"},  // "end" is the class,
      {"object X\n  P = 'abc\nend", u"Line 2, column 11: Unterminated string"},
      {"object X\n  P = 12ab\nend", u"Line 2, column 9: Invalid numeric value"},
      {"object X\n  P = 99999999999999999999\nend", u"Line 2, column 7: Invalid numeric value"},
      {"object X\n  P = 1E99999\nend", u"Line 2, column 7: Invalid numeric value"},
      {"object X\n  P = 1.5x\nend", u"Line 2, column 10: Invalid numeric value"},
      {"object X\n  P = #70000\nend", u"Line 2, column 12: Invalid string constant"},
      {"object X\n  P = 'a'w + 'b'\nend", u"Line 2, column 12: Invalid string constant"},
      {"object X\n  P = 'ő'a\nend", u"Line 2, column 7: Invalid string constant"},
      {"object X\n  P = #55296\nend", u"Line 2, column 7: Invalid string constant"},
      {"object X\n  P = {0A1}\nend", u"Line 2, column 10: Invalid binary value"},
      {"object X\n  P = [a b]\nend", u"Line 2, column 10: ',' expected"},
      {"object X\n  P = <item end\nend", u"Line 3, column 1: 'item' expected"},
      {"object X\n  P = ~\nend", u"Line 2, column 7: Invalid character #126"},
      {"object X\nend\nend", u"Line 3, column 1: End of text expected"},
      {"object X\n  P = (1 2", u"Line 2, column 11: Value expected"},
      {"object X [x]\nend", u"Line 1, column 11: Integer expected"},
      {"object X\n  P = (1 null)\nend", u"Line 2, column 10: Null cannot be a list item"},
  };
  for (const auto& c : cases) {
    const String message = MessageOf<EParserError>([&] { ToBinary(c.Text); });
    EXPECT_EQ(message, c.Message) << c.Text;
  }
  // A length byte of 240 or more would read as a prefix.
  EXPECT_EQ(MessageOf<EParserError>([] { ToBinary("object X: T" + std::string(239, 'x') + "\nend"); }),
            u"Line 1, column 11: Class name too long");
  try {
    ToBinary("object X\n\n  P = ?\nend");
    FAIL();
  } catch (const EParserError& e) {
    EXPECT_EQ(e.ErrorLine(), 3);
    EXPECT_EQ(e.ErrorColumn(), 7);
  }
}

// In most cases the header takes bytes 0 to 6: signature, class X and empty object name. The
// property name then starts at offset 7 and the value's tag is at 9, which is where a bad value is
// reported. The oversized length is reported at 10, where the length field itself begins; after
// its four bytes, 2 remain.
TEST_F(TextForm, BinaryWithoutTextFailsClearly) {
  struct Case {
    std::string Bytes;
    const char16_t* Message;
  } cases[] = {
      {"TPF1", u"Invalid stream format: no TPF0 signature at offset 0"},
      {"TPF0\x01X\x00\x01P\x05\0\0\0\0\0\0\0\x80\xFF\x7F\0\0"s,
       u"Invalid stream format at offset 9: an infinite or NaN real has no text form"},
      {"TPF0\x01X\x00\x01P\x14\x01\0\0\0\xFF\0\0"s, u"Invalid stream format at offset 9: invalid UTF-8 string"},
      {"TPF0\x01X\x00\x03P Q\x02\x01\0\0"s, u"Invalid stream format at offset 7: 'P Q' is not a valid name"},
      {"TPF0\x01X\x00\x01P\x07\x02" "a-\0\0"s, u"Invalid stream format at offset 9: 'a-' is not a valid identifier"},
      // A message never carries a name's control characters (a terminal's escapes).
      {"TPF0\x05\x1B[2J\xFF\x01X\x00\0\0"s, u"Invalid stream format at offset 4: #27'[2J\uFFFD' is not a valid name"},
      {"TPF0\x01X\x00\x01P\x07\x03" "a\x07" "b\0\0"s, u"Invalid stream format at offset 9: 'a'#7'b' is not a valid identifier"},
      {"TPF0\x01X\x00\x01P\x16\0\0"s, u"Invalid stream format at offset 9: unknown value type 22"},
      {"TPF0\xF8\x01X\x00\0\0"s, u"Invalid stream format at offset 4: unknown component flags"},
      {"TPF0\x01X\x00\x01P\x0C\xFF\xFF\xFF\xFF\0\0"s,
       u"Invalid stream format at offset 10: length 4294967295 exceeds the 2 bytes left"},
      {"TPF0\x01X\x00\x01P"s, u"Stream read error: the stream ends at offset 9, 1 bytes needed at offset 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageOf<EReadError>([&] { ToText(c.Bytes); }), c.Message);
}

TEST_F(TextForm, EveryTruncationFails) {
  // The full length is left out, since that converts. Even one missing byte must fail, because the
  // last byte of HandMade closes the root's child list.
  for (std::size_t length = 0; length < HandMade.size(); ++length)
    EXPECT_THROW(ToText(std::string_view(HandMade).substr(0, length)), EReadError) << length;
}

// Corrupted copies convert or fail with a stream error; what converts
// converts back, and the second round gives the same bytes.
TEST_F(TextForm, CorruptedCopiesNeverCrash) {
  // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
  std::mt19937 random(3);
  int converted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = HandMade;
    // Changes one to three bytes; the same place may be hit twice, or receive the value it already
    // had.
    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    // A new form for each round, so that what a failed read left behind can't affect the next.
    TStreamedForm form(nullptr);
    TReadOnlyMemoryStream stream(bytes);
    try {
      // The outcome is not checked, as a damaged stream may still be readable. Only stream errors
      // are caught; any other exception fails the test.
      ReadComponentFromStream(stream, &form);
    } catch (const EStreamError&) {
    }
    std::string text;
    try {
      text = ToText(bytes);
    } catch (const EReadError&) {
      continue;
    }
    ++converted;
    // Outside the try on purpose: text that ToText produced must parse, so an exception here is a
    // failure. The result is not compared with bytes, since text doesn't record every detail; an
    // integer, for one, has no suffix for its stored size.
    const std::string binary = ToBinary(text);
    EXPECT_EQ(ToBinary(ToText(binary)), binary);
  }
  // Guards against a test that passes because nearly every copy was rejected and the way back was
  // hardly tried.
  EXPECT_GT(converted, 100);
}

}  // namespace
}  // namespace qk::test
