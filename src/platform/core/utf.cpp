#include "platform/core/utf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qk {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Length of the valid UTF-8 sequence starting at p (1..4), or the length of
// its maximal invalid subpart negated (-1..-3).
int Utf8SequenceAt(const unsigned char* p, const unsigned char* end, char32_t& cp) {
  const unsigned char b0 = p[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  int need;
  // These bounds apply to the second byte alone; the loop widens them again to 80..BF for the
  // bytes after it.
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // E0 80 80 would be a three-byte spelling of U+0000; raising the lower bound shuts out such
    // overlong forms.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    // Keeps the result at or below U+10FFFF, as F0 above keeps four-byte forms from spelling
    // values under 0x10000.
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return -1;
  }
  for (int i = 1; i <= need; ++i) {
    if (p + i >= end) return -i;
    const unsigned char b = p[i];
    // The offending byte is not counted, so it can start the next sequence: E2 82 41 gives -2
    // here, and the 41 is then read as "A".
    if (b < lo || b > hi) return -i;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
  }
  return need + 1;
}

// Length of the run of ASCII bytes at p, found eight bytes at a time.
size_t AsciiRun(const unsigned char* p, const unsigned char* end) {
  const unsigned char* start = p;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    // A set top bit marks a non-ASCII byte in any position, so byte order does not matter; the
    // byte loop below finds the exact spot.
    if (word & 0x8080808080808080ull) break;
    p += 8;
  }
  while (p < end && *p < 0x80) ++p;
  return static_cast<size_t>(p - start);
}

}  // namespace

String Utf8ToString(std::string_view bytes) {
  // Never more UTF-16 units than bytes: four bytes give two units, and each
  // invalid subpart of one byte or more gives one.
  String out(bytes.size(), u'\0');
  out.resize(Utf8ToUnits(bytes, out.data()));
  return out;
}

std::size_t Utf8ToUnits(std::string_view bytes, Char* out) {
  char16_t* o = out;
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto end = p + bytes.size();
  while (p < end) {
    const size_t ascii = AsciiRun(p, end);
    for (size_t i = 0; i < ascii; ++i) o[i] = p[i];
    o += ascii;
    p += ascii;
    // The checker reads its first byte without a bounds test, so it must not be called at the end.
    if (p == end) break;
    char32_t cp;
    const int n = Utf8SequenceAt(p, end, cp);
    if (n > 0) {
      if (cp < 0x10000) {
        *o++ = static_cast<char16_t>(cp);
      } else {
        // For U+1F600 this leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
        // 0x200, give DE00.
        cp -= 0x10000;
        *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      }
      p += n;
    } else {
      *o++ = kReplacement;
      p += -n;
    }
  }
  return static_cast<size_t>(o - out);
}

bool IsValidUtf8(std::string_view bytes) {
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto end = p + bytes.size();
  while (p < end) {
    p += AsciiRun(p, end);
    if (p == end) break;
    char32_t cp;
    const int n = Utf8SequenceAt(p, end, cp);
    if (n < 0) return false;
    p += n;
  }
  return true;
}

std::string StringToUtf8(StringView text) {
  std::string out;
  AppendUtf8(out, text);
  return out;
}

namespace {

// Room enough for a text in UTF-8, for a large one: exact but for a pair
// of surrogates, counted six for its four bytes.
size_t Utf8Room(StringView text) {
  size_t length = 0;
  for (const char16_t c : text) length += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
  return length;
}

// Whether the unit at i is a high surrogate with its low one after it.
bool IsPairAt(StringView text, std::size_t i) {
  return text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
}

}  // namespace

bool HasLoneSurrogate(StringView text) {
  // Most texts have no surrogate at all, which a loop on vectors tells.
  unsigned surrogates = 0;
  for (const Char c : text) surrogates |= unsigned((c & 0xF800) == 0xD800);
  if (surrogates == 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSurrogate(text[i])) continue;
    if (!IsPairAt(text, i)) return true;
    ++i;
  }
  return false;
}

void ReplaceLoneSurrogates(String& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsSurrogate(text[i])) continue;
    if (IsPairAt(text, i))
      ++i;
    else
      text[i] = kReplacement;
  }
}

std::size_t NarrowAsciiRun(const char16_t* p, const char16_t* end, char* out) {
  const char16_t* const start = p;
  constexpr std::ptrdiff_t kBlock = 8;
  while (end - p >= kBlock) {
    char16_t any = 0;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k) any |= p[k];
    if (any >= 0x80) break;
    for (std::ptrdiff_t k = 0; k < kBlock; ++k) out[k] = static_cast<char>(p[k]);
    p += kBlock;
    out += kBlock;
  }
  return static_cast<std::size_t>(p - start);
}

void AppendUtf8(std::string& out, StringView text) {
  // At most three bytes a unit (a pair of surrogates gives four for two);
  // the text is written in place and cut to size. A large text is measured
  // first, so that it takes no more room than it needs.
  constexpr size_t kMeasuredFrom = 4096;
  const size_t from = out.size();
  out.resize(from + (text.size() < kMeasuredFrom ? 3 * text.size() : Utf8Room(text)));
  char* o = out.data() + from;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    // Runs of ASCII, the bulk of most texts, go eight units at a time.
    const std::size_t ascii = NarrowAsciiRun(p, end, o);
    p += ascii;
    o += ascii;
    if (p == end) break;
    char32_t cp = *p++;
    if (cp >= 0xD800 && cp <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*p++ - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(o - out.data()));
}

namespace {

String Utf16BytesToString(std::string_view bytes, bool bigEndian) {
  // An odd last byte takes a unit of its own: three bytes need two units.
  String out(bytes.size() / 2 + bytes.size() % 2, u'\0');
  Utf16BytesToUnits(bytes, bigEndian, out.data());
  return out;
}

std::string StringToUtf16Bytes(StringView text, bool bigEndian) {
  std::string out;
  out.resize(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char hi = static_cast<char>(text[i] >> 8), lo = static_cast<char>(text[i] & 0xFF);
    out[2 * i] = bigEndian ? hi : lo;
    out[2 * i + 1] = bigEndian ? lo : hi;
  }
  return out;
}

}  // namespace

std::size_t Utf16BytesToUnits(std::string_view bytes, bool bigEndian, Char* out) {
  const auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t pairs = bytes.size() / 2;
  for (size_t i = 0; i < pairs; ++i) {
    const unsigned a = p[2 * i], b = p[2 * i + 1];
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian. Surrogates are
    // copied as they stand, paired or not.
    out[i] = static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  if (bytes.size() % 2) out[pairs] = kReplacement;
  return pairs + bytes.size() % 2;
}

String Utf16LEToString(std::string_view bytes) { return Utf16BytesToString(bytes, false); }
String Utf16BEToString(std::string_view bytes) { return Utf16BytesToString(bytes, true); }
std::string StringToUtf16LE(StringView text) { return StringToUtf16Bytes(text, false); }
std::string StringToUtf16BE(StringView text) { return StringToUtf16Bytes(text, true); }

}  // namespace qk
