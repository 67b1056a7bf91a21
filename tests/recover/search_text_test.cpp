#include "recover/search_text.h"
#include "recover/source_text.h"

#include "platform/text/decode.h"

#include <gtest/gtest.h>

namespace qk {
namespace {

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
      // Other control characters stay, wherever they stand among four units.
      {u"\tab\x0B\x0C\x0E\x01cd\ref\x0Dgh\r\nij\x7F\x1F", u"\tab\x0B\x0C\x0E\x01cd\r\nef\r\ngh\r\nij\x7F\x1F\r\n"},
      {String(u"abcdefgh\tijk\0lmn\n", 17), u"abcdefgh\tijk\r\n"},
  };
  for (const Case& c : cases) {
    TSearchTextBuilder whole(c.decoded.size() * 2 + 2);
    whole.Append(c.decoded);
    EXPECT_EQ(whole.Finish(), c.searched);
    // Pieces split anywhere, a CR LF included, give the same text.
    for (std::size_t cut = 0; cut <= c.decoded.size(); ++cut) {
      TSearchTextBuilder pieces(c.decoded.size() * 2 + 2);
      if (pieces.Append(StringView(c.decoded).substr(0, cut))) {
        pieces.Append(StringView(c.decoded).substr(cut));
      }
      EXPECT_EQ(pieces.Finish(), c.searched) << "cut " << cut;
    }
  }
}

// Sources large enough to be decoded in several pieces come out as the whole
// text decoded at once would, in every encoding.
TEST(SearchText, LargeSourcesDecodePieceByPieceAsAWhole) {
  String text;
  for (int i = 0; text.size() < 3'000'000; ++i) {
    text += u"Zeile " + String(1, Char(u'A' + i % 26)) + u" Größe Жж 😀";
    text += (i % 3 == 0) ? u"\r\n" : (i % 3 == 1) ? u"\n" : u"\r";
  }
  TSearchTextBuilder reference(text.size() * 2 + 2);
  reference.Append(text);
  const String expected = reference.Finish();
  for (TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE}) {
    for (bool bom : {true, false}) {
      if (!bom && encoding != TTextEncoding::Utf8) {
        continue;
      }
      EXPECT_TRUE(SearchTextFromBytes(EncodeText(text, encoding, bom)) == expected)
          << static_cast<int>(encoding) << bom;
    }
  }
}

}  // namespace
}  // namespace qk
