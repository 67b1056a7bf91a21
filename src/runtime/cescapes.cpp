/*
 * Turns a text with C escapes into the characters they denote, in one pass from left to right. The
 * helpers only classify a single character; the decoding loop alone moves the index, so each
 * branch must consume exactly what it replaces.
 */
#include "runtime/cescapes.h"

namespace qk {

namespace {

bool IsOctalDigit(Char c) { return c >= u'0' && c <= u'7'; }

int HexDigitValue(Char c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The character a simple escape letter stands for, or 0 when it is none.
Char SimpleEscape(Char c) {
  switch (c) {
    case u'"': case u'\'': case u'?': case u'\\': return c;
    case u'a': return u'\a';
    case u'b': return u'\b';
    case u'f': return u'\f';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u't': return u'\t';
    case u'v': return u'\v';
    default: return 0;
  }
}

}  // namespace

String DecodeCEscapes(StringView s) {
  String result;
  result.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    Char c = s[i++];
    // The index already stands past the backslash, so reaching the size here means nothing follows
    // it to decode.
    if (c != u'\\' || i == s.size()) {
      result += c;
      continue;
    }
    Char escape = s[i++];
    if (Char simple = SimpleEscape(escape)) {
      result += simple;
    } else if (IsOctalDigit(escape)) {
      int code = escape - u'0';
      // For \101 the code goes 1, then 1 * 8 + 0 = 8, then 8 * 8 + 1 = 65, an A; a fourth digit
      // stays plain text.
      for (int more = 0; more < 2 && i < s.size() && IsOctalDigit(s[i]); ++more) code = code * 8 + (s[i++] - u'0');
      result += Char(code);
    } else if (escape == u'x' && i < s.size() && HexDigitValue(s[i]) >= 0) {
      int code = HexDigitValue(s[i++]);
      if (i < s.size() && HexDigitValue(s[i]) >= 0) code = code * 16 + HexDigitValue(s[i++]);
      result += Char(code);
    } else {
      result += u'\\';
      result += escape;
    }
  }
  return result;
}

}  // namespace qk
