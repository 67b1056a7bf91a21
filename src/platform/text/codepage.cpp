#include "platform/text/codepage.h"

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"
#include "platform/text/codepagetables_p.h"
#include "platform/text/composition_p.h"

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace qk {

namespace {

constexpr int kDefaultAnsiCodePage = 1252;
constexpr char kDefaultChar = '?';
constexpr char16_t kReplacement = 0xFFFD;

// Asking about a legacy page builds its tables on the first call, so a page the system's iconv
// lacks counts as unsupported. Page 0 gives false here.
bool IsLegacyOrUtf8(int codePage) { return codePage == CP_UTF8 || FindCodePageTables(codePage) != nullptr; }

int InitialAnsiCodePage() {
  const char* env = std::getenv("QKLANG_ANSI_CODEPAGE");
  if (!env) return kDefaultAnsiCodePage;
  int value = 0;
  const char* end = env + std::strlen(env);
  const auto [ptr, ec] = std::from_chars(env, end, value);
  // The whole value has to be a number: "1251x", an empty value and "0" all fall back to 1252.
  return ec == std::errc() && ptr == end && IsLegacyOrUtf8(value) ? value : kDefaultAnsiCodePage;
}

std::atomic<int>& AnsiCodePageSetting() {
  // Initialised once, by whichever call comes first, even with several threads. When that call is
  // SetAnsiCodePage, the environment is still read and then overridden.
  static std::atomic<int> setting{InitialAnsiCodePage()};
  return setting;
}

[[noreturn]] void RaiseUnsupported(int codePage) {
  throw EConvertError(u"Code page " + IntToStr(codePage) + u" is not supported");
}

// The tables of a legacy page after resolving 0 to the ANSI code page;
// nullptr for UTF-8.
const TCodePageTables* ResolveTables(int& codePage) {
  if (codePage == 0) codePage = GetAnsiCodePage();
  // Tested before the lookup, so a null result means UTF-8 and nothing else; a page without tables
  // raises instead.
  if (codePage == CP_UTF8) return nullptr;
  const TCodePageTables* tables = FindCodePageTables(codePage);
  if (!tables) RaiseUnsupported(codePage);
  return tables;
}

String DecodeSingleByte(std::string_view bytes, const TCodePageTables& t) {
  String out(bytes.size(), u'\0');
  // Read as unsigned, since a plain char may be negative from 0x80 up and would index before the
  // table.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = t.Single[p[i]];
  return out;
}

// CP1258: a mark joins the letter before it when a precomposed form exists.
String DecodeComposing(std::string_view bytes, const TCodePageTables& t) {
  String out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const char16_t c = t.Single[static_cast<unsigned char>(byte)];
    // A mark at the very start has no letter to join and stays a character of its own, as does one
    // for which ComposeWithMark gives 0. Otherwise the letter is replaced in place: 41 F2 gives
    // the single unit U+1EA0.
    if (IsComposingMark(c) && !out.empty()) {
      if (const char16_t composed = ComposeWithMark(out.back(), c)) {
        out.back() = composed;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

// A byte that is neither a character nor a lead byte with a valid trail
// becomes U+FFFD, and decoding goes on with the next byte.
String DecodeMultiByte(std::string_view bytes, const TCodePageTables& t) {
  // One unit per byte is enough, because each step consumes at least one byte and writes one unit;
  // the rest is cut off at the end.
  String out(bytes.size(), u'\0');
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t length = 0;
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    char16_t c = t.Single[b];
    if (c != TCodePageTables::kNoChar) {
      ++i;
    } else if (t.Lead[b] >= 0 && i + 1 < n &&
               (c = t.Trail[t.Lead[b] * 256 + p[i + 1]]) != TCodePageTables::kNoChar) {
      i += 2;
    } else {
      // Reached for a lead byte at the end of the input too. Only one byte is consumed, so an
      // ASCII character after a broken lead byte is kept.
      c = kReplacement;
      ++i;
    }
    out[length++] = c;
  }
  out.resize(length);
  return out;
}

void AppendLegacy(std::string& out, StringView text, const TCodePageTables& t) {
  // At most two bytes a unit; the text is written in place and cut to size.
  const size_t from = out.size();
  out.resize(from + 2 * text.size());
  char* to = out.data() + from;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    // Most of a text is ASCII, its own bytes in every legacy page.
    const std::size_t ascii = NarrowAsciiRun(p, end, to);
    p += ascii;
    to += ascii;
    if (p == end) break;
    const char16_t c = *p++;
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
      continue;
    }
    const std::uint16_t code = t.Code[c];
    if (code == TCodePageTables::kNoCode) {
      // A character outside the BMP is one default character, not two.
      if (IsHighSurrogate(c) && p < end && IsLowSurrogate(*p)) ++p;
      *to++ = kDefaultChar;
    } else if (code < 0x100) {
      *to++ = static_cast<char>(code);
    } else {
      *to++ = static_cast<char>(code >> 8);
      *to++ = static_cast<char>(code & 0xFF);
    }
  }
  out.resize(static_cast<size_t>(to - out.data()));
}

}  // namespace

// Relaxed order is enough: the setting is a lone number, and the tables are guarded by their own
// call_once.
int GetAnsiCodePage() { return AnsiCodePageSetting().load(std::memory_order_relaxed); }

void SetAnsiCodePage(int codePage) {
  // Checked before the store, so a refused page leaves the setting unchanged. 0 is refused, as it
  // would refer to itself.
  if (!IsLegacyOrUtf8(codePage)) RaiseUnsupported(codePage);
  AnsiCodePageSetting().store(codePage, std::memory_order_relaxed);
}

bool IsCodePageSupported(int codePage) { return codePage == 0 || IsLegacyOrUtf8(codePage); }

String DecodeCodePage(std::string_view bytes, int codePage) {
  const TCodePageTables* t = ResolveTables(codePage);
  if (!t) return Utf8ToString(bytes);
  if (t->MultiByte) return DecodeMultiByte(bytes, *t);
  return t->Composes ? DecodeComposing(bytes, *t) : DecodeSingleByte(bytes, *t);
}

std::string EncodeCodePage(StringView text, int codePage) {
  std::string out;
  AppendEncodedCodePage(out, text, codePage);
  return out;
}

void AppendEncodedCodePage(std::string& out, StringView text, int codePage) {
  if (const TCodePageTables* t = ResolveTables(codePage))
    AppendLegacy(out, text, *t);
  else
    AppendUtf8(out, text);
}

// With 0, the table is that of the ANSI page at the time of the call; a later SetAnsiCodePage does
// not change what the pointer refers to. An unsupported page raises rather than giving nullptr.
const std::array<char16_t, 256>* SingleByteTable(int codePage) {
  const TCodePageTables* t = ResolveTables(codePage);
  return t && !t->MultiByte && !t->Composes ? &t->Single : nullptr;
}

String AnsiToString(std::string_view bytes) { return DecodeCodePage(bytes, GetAnsiCodePage()); }
std::string StringToAnsi(StringView text) { return EncodeCodePage(text, GetAnsiCodePage()); }

// The page is not checked for support, so a conversion with it can still raise. After
// SetAnsiCodePage(1251), character set 1 gives 1251 while 0 still gives 1252.
int CharsetToCodePage(int charset) {
  switch (charset) {
    case 0: return 1252;     // ANSI_CHARSET is Western whatever the ANSI setting
    case 77: return 10000;   // MAC_CHARSET
    case 128: return 932;    // SHIFTJIS_CHARSET
    case 129: return 949;    // HANGEUL_CHARSET
    case 130: return 1361;   // JOHAB_CHARSET
    case 134: return 936;    // GB2312_CHARSET
    case 136: return 950;    // CHINESEBIG5_CHARSET
    case 161: return 1253;   // GREEK_CHARSET
    case 162: return 1254;   // TURKISH_CHARSET
    case 163: return 1258;   // VIETNAMESE_CHARSET
    case 177: return 1255;   // HEBREW_CHARSET
    case 178: return 1256;   // ARABIC_CHARSET
    case 186: return 1257;   // BALTIC_CHARSET
    case 204: return 1251;   // RUSSIAN_CHARSET
    case 222: return 874;    // THAI_CHARSET
    case 238: return 1250;   // EASTEUROPE_CHARSET
    case 255: return 437;    // OEM_CHARSET
    default: return GetAnsiCodePage();  // DEFAULT, SYMBOL and unknown sets
  }
}

}  // namespace qk
