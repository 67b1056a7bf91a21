#include "recover/search_text.h"
#include "recover/search_window.h"

#include "platform/streams/stream.h"
#include "platform/text/decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace qk {
namespace {

String Normalized(StringView decoded) {
  TSearchTextBuilder builder;
  String text;
  builder.Append(decoded, text);
  builder.Finish(text);
  return text;
}

TEST(SearchText, LineEndsBecomeCrLfAndTheTextEndsAtNul) {
  struct Case {
    String decoded;
    String searched;
  };
  const Case cases[] = {
      {u"", u""},
      {u"a", u"a\r\n"},
      {u"a\r\n", u"a\r\n"},
      {u"a\nb\rc\r\nd", u"a\r\nb\r\nc\r\nd\r\n"},
      {u"\n\n", u"\r\n\r\n"},
      {u"\r\r\n\n", u"\r\n\r\n\r\n"},
      {u"\n", u"\r\n"},
      {String(u"ab\0cd\ne", 7), u"ab\r\n"},
      {String(u"\0abc", 4), u""},
      {String(u"a\r\0", 3), u"a\r\n"},
      // CR LF pairs stay inside a run of text; a NUL after one adds no line break.
      {String(u"a\r\n\0b", 5), u"a\r\n"},
      {String(u"a\r\nb\r\n\r\nc\0d", 12), u"a\r\nb\r\n\r\nc\r\n"},
      {u"\r\n\r\nx\ny\r\n", u"\r\n\r\nx\r\ny\r\n"},
      // Other control characters stay, wherever they stand among four units.
      {u"\tab\x0B\x0C\x0E\x01cd\ref\x0Dgh\r\nij\x7F\x1F", u"\tab\x0B\x0C\x0E\x01cd\r\nef\r\ngh\r\nij\x7F\x1F\r\n"},
      {String(u"abcdefgh\tijk\0lmn\n", 17), u"abcdefgh\tijk\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Normalized(c.decoded), c.searched);
    // Pieces split anywhere, a CR LF included, give the same text and count its line breaks.
    for (std::size_t cut = 0; cut <= c.decoded.size(); ++cut) {
      TSearchTextBuilder pieces;
      String text;
      if (pieces.Append(StringView(c.decoded).substr(0, cut), text)) {
        pieces.Append(StringView(c.decoded).substr(cut), text);
      }
      pieces.Finish(text);
      EXPECT_EQ(text, c.searched) << "cut " << cut;
      EXPECT_EQ(pieces.LineBreaks(), static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')));
    }
  }
}

// A lone line end or a NUL is found wherever it stands among units that look
// like one in a byte or below U+000E (U+0D0A, U+800D, a tab), in texts longer
// than the units looked at together.
TEST(SearchText, ALineEndIsFoundAtEveryPlace) {
  const String filler = u"ab\tc\u0D0A\u800D\uFFFFde\u0A0Df\x0Bghijklmnopq\u2116rstuvwxyz0123456789";
  for (const Char special : {u'\r', u'\n', u'\0'}) {
    for (std::size_t at = 0; at <= filler.size(); ++at) {
      String decoded = filler;
      decoded.insert(at, 1, special);
      const String before = filler.substr(0, at);
      const String after = filler.substr(at);
      const String expected = special == u'\0' ? (before.empty() ? before : before + u"\r\n")
                                                : before + u"\r\n" + (after.empty() ? after : after + u"\r\n");
      EXPECT_EQ(Normalized(decoded), expected) << "at " << at << " special " << static_cast<int>(special);
    }
  }
}

// What the builder makes of a text, one unit at a time: CR LF, a lone CR and a
// lone LF each become CR LF, a NUL ends the text, the last line ends with one.
String NormalizedOneByOne(StringView decoded, std::size_t& lineBreaks) {
  String text;
  lineBreaks = 0;
  for (std::size_t i = 0; i < decoded.size() && decoded[i] != u'\0'; ++i) {
    if (decoded[i] == u'\r' || decoded[i] == u'\n') {
      i += decoded[i] == u'\r' && i + 1 < decoded.size() && decoded[i + 1] == u'\n';
      text += u"\r\n";
      ++lineBreaks;
    } else {
      text += decoded[i];
    }
  }
  if (!text.empty() && text.back() != u'\n') {
    text += u"\r\n";
    ++lineBreaks;
  }
  return text;
}

// Every pair of line ends and NULs at every two places among units that
// look like them in a byte or below U+000E, in texts longer than the units
// looked at together, split into two pieces anywhere: as one unit at a time.
TEST(SearchText, EveryTwoLineEndsAtEveryTwoPlacesComeOutAsOneByOne) {
  const String filler = u"ab\tc\u0D0A\u800D\uFFFFde\u0A0Df\x0Bghijk";
  const String ends[] = {u"\r", u"\n", u"\r\n", u"\n\r", String(1, u'\0')};
  for (const String& firstEnd : ends) {
    for (const String& secondEnd : ends) {
      for (std::size_t first = 0; first <= filler.size(); ++first) {
        for (std::size_t second = first; second <= filler.size(); ++second) {
          String decoded = filler;
          decoded.insert(second, secondEnd);
          decoded.insert(first, firstEnd);
          std::size_t lineBreaks = 0;
          const String expected = NormalizedOneByOne(decoded, lineBreaks);
          for (const std::size_t cut : {std::size_t{0}, first, first + 1, second + firstEnd.size(), decoded.size() / 2}) {
            TSearchTextBuilder pieces;
            String text;
            if (pieces.Append(StringView(decoded).substr(0, std::min(cut, decoded.size())), text)) {
              pieces.Append(StringView(decoded).substr(std::min(cut, decoded.size())), text);
            }
            pieces.Finish(text);
            ASSERT_EQ(text, expected) << first << " " << second << " cut " << cut;
            ASSERT_EQ(pieces.LineBreaks(), lineBreaks) << first << " " << second << " cut " << cut;
          }
        }
      }
    }
  }
}

String WindowText(const std::string& bytes, std::size_t pieceBytes) {
  TReadOnlyMemoryStream source(bytes);
  TSearchWindow window(source, pieceBytes);
  window.Cover(0, std::numeric_limits<std::size_t>::max());
  EXPECT_TRUE(window.Ended());
  return String(window.Text());
}

// Sources read and decoded a few bytes at a time, or a large piece at a time,
// come out as the whole source decoded at once would, in every encoding and
// with invalid sequences wherever a cut may fall.
TEST(SearchText, SourcesDecodePieceByPieceAsAWhole) {
  String text;
  for (int i = 0; text.size() < 3'000; ++i) {
    text += u"Zeile " + String(1, Char(u'A' + i % 26)) + u" Größe Жж 😀";
    text += (i % 3 == 0) ? u"\r\n" : (i % 3 == 1) ? u"\n" : u"\r";
  }
  const String latin1 = u"Größe\r\nÄnderung ändern\r\rcafé\n";
  std::vector<std::string> sources;
  for (TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    sources.push_back(EncodeText(text, encoding, true));
  }
  sources.push_back(EncodeText(text, TTextEncoding::Utf8, false));
  sources.push_back(EncodeText(latin1, TTextEncoding::Ansi, false));
  // Invalid UTF-8 after a mark: truncated sequences, stray continuation bytes, a lone lead byte at the end.
  sources.push_back("\xEF\xBB\xBF" "a\xE2\x82 b\x80\x80\x80\x80\x80 c\xF0\x9F\x98\xF0\x9F\x98\x80 \xC3");
  // Not UTF-8 only at its very end: the whole source is in the ANSI code page.
  sources.push_back(EncodeText(text, TTextEncoding::Utf8, false) + "\xE9");
  // An odd last byte in UTF-16.
  sources.push_back(EncodeText(u"ab\r\ncd", TTextEncoding::Utf16LE, true) + "x");
  for (const std::string& source : sources) {
    const String expected = Normalized(DecodeBytes(source));
    for (std::size_t pieceBytes : {1, 3, 5, 7, 64, 1 << 20}) {
      EXPECT_TRUE(WindowText(source, pieceBytes) == expected) << pieceBytes << " " << source.substr(0, 8);
    }
  }
}

TEST(SearchText, TheWindowDropsTextBeforeItAndStillCountsLines) {
  TReadOnlyMemoryStream source(std::string_view("one\ntwo\r\nthree\rfour\n"));
  TSearchWindow window(source, 2);
  window.Cover(0, 6);
  EXPECT_GE(window.End(), 6u);
  EXPECT_EQ(window.LineOf(0), 1u);
  EXPECT_EQ(window.LineOf(5), 2u);
  window.Cover(10, 12);
  EXPECT_EQ(window.Start(), 10u);
  EXPECT_EQ(window.Text().substr(0, 2), u"th");
  EXPECT_EQ(window.LineOf(10), 3u);
  window.Cover(17, 100);
  EXPECT_TRUE(window.Ended());
  EXPECT_EQ(window.Text(), u"four\r\n");
  EXPECT_EQ(window.LineOf(17), 4u);
  EXPECT_EQ(window.LineOf(21), 4u);
  EXPECT_EQ(window.LineOf(23), 5u);
  // Once the text has ended nothing is read, so nothing is dropped (and moved) any more.
  window.Cover(20, 200);
  EXPECT_EQ(window.Start(), 17u);
  EXPECT_EQ(window.Text(), u"four\r\n");
}

}  // namespace
}  // namespace qk
