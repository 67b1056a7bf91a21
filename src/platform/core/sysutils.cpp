/*
 * Trims, compares, searches, quotes and converts UTF-16 text, and asks the system about files and
 * the current folder. The integer parsers form a chain: the throwing and defaulting forms call the
 * Try forms, and the 32-bit one narrows what the 64-bit one parsed. Paths cross to the system as
 * UTF-8 and come back the same way. The only state involved is the process's current folder, which
 * SetCurrentDir changes and ExpandFileName reads for relative names.
 */
#include "platform/core/sysutils.h"

#include "platform/core/exceptions.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qk {

String TrimLeft(StringView s) {
  size_t b = 0;
  while (b < s.size() && s[b] <= u' ') ++b;
  return String(s.substr(b));
}

String TrimRight(StringView s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] <= u' ') --e;
  return String(s.substr(0, e));
}

// Both loops stop where the ends meet, so a text of blanks alone gives an empty string.
String Trim(StringView s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return String(s.substr(b, e - b));
}

String UpperCase(StringView s) {
  String r(s);
  for (auto& c : r) c = AsciiToUpper(c);
  return r;
}

String LowerCase(StringView s) {
  String r(s);
  for (auto& c : r) c = AsciiToLower(c);
  return r;
}

// Folding goes to upper case, which decides where the characters between Z and a sort: "a" counts
// as U+0041 and so comes before "_" (U+005F). When one text is a prefix of the other, the shorter
// comes first.
int CompareText(StringView a, StringView b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const Char x = AsciiToUpper(a[i]), y = AsciiToUpper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(StringView a, StringView b) {
  // Folding maps one unit to one unit, so texts of different lengths can't match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiToUpper(a[i]) != AsciiToUpper(b[i])) return false;
  return true;
}

int CompareStr(StringView a, StringView b) {
  const int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The offset is 1-based too, and the result counts from the start of s, not from the offset: "b"
// in "abcb" from offset 3 gives 4. An empty sub is never found.
int Pos(StringView sub, StringView s, int offset) {
  if (sub.empty() || offset < 1 || static_cast<size_t>(offset) > s.size()) return 0;
  const size_t at = s.find(sub, static_cast<size_t>(offset - 1));
  return at == StringView::npos ? 0 : static_cast<int>(at) + 1;
}

String ExtractFileExt(StringView fileName) {
  // Searching for either character stops at the last slash, so a dot in a folder name doesn't
  // count: "a.b/c" gives an empty text.
  const std::size_t dot = fileName.find_last_of(u"./");
  return dot == StringView::npos || fileName[dot] != u'.' ? String() : String(fileName.substr(dot));
}

String QuotedStr(StringView s, Char quote) {
  String r;
  r.reserve(s.size() + 2);
  r.push_back(quote);
  for (Char c : s) {
    r.push_back(c);
    // Doubling lets SetDelimitedTextWith tell an inner quote from the closing one.
    if (c == quote) r.push_back(c);
  }
  r.push_back(quote);
  return r;
}

String IntToStr(std::int64_t value) {
  char16_t buf[24];
  char16_t* p = buf + 24;
  // Work with the unsigned magnitude so that INT64_MIN is exact.
  std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // Digits are written backwards from the end of the buffer; the body runs once even for 0, which
  // gives "0".
  do {
    *--p = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v);
  if (value < 0) *--p = u'-';
  return String(p, buf + 24);
}

String IntToHex(std::uint64_t value, int digits) {
  static constexpr char16_t hex[] = u"0123456789ABCDEF";
  String r;
  // Lowest digit first, then padding, then reversal: 0x1A2 with 5 digits builds "2A100" and
  // returns "001A2". A value wider than digits is not cut.
  do {
    r.push_back(hex[value & 0xF]);
    value >>= 4;
  } while (value);
  while (static_cast<int>(r.size()) < digits) r.push_back(u'0');
  std::reverse(r.begin(), r.end());
  return r;
}

// Leaves value untouched on failure.
bool TryStrToInt64(StringView s, std::int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  unsigned base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digit after it is not a number.
  if (i >= s.size()) return false;
  std::uint64_t magnitude = 0;
  // Hexadecimal may spell the full 64-bit pattern (as $FFFFFFFFFFFFFFFF = -1).
  const std::uint64_t limit = base == 16 ? std::numeric_limits<std::uint64_t>::max()
                                         : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) +
                                               (negative ? 1 : 0);
  for (; i < s.size(); ++i) {
    const Char c = s[i];
    unsigned d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    // Tested before multiplying, so magnitude can't wrap. For a positive decimal at
    // 922337203685477580, a next digit 7 passes and 8 fails, since (limit - 8) / 10 is one less.
    if (magnitude > (limit - d) / base) return false;
    magnitude = magnitude * base + d;
  }
  // Negating while unsigned keeps the lowest 64-bit value exact.
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool TryStrToInt(StringView s, int& value) {
  std::int64_t v;
  if (!TryStrToInt64(s, v)) return false;
  // A hexadecimal literal may spell a negative 32-bit pattern ($FFFFFFFF = -1).
  const bool hex = s.find_first_of(u"$xX") != StringView::npos;
  // $80000000 becomes -2147483648, while $1FFFFFFFF is left alone and fails the range check below.
  if (hex && v >= 0 && v <= 0xFFFFFFFFLL)
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}

namespace {
// Being noreturn, it lets callers return v after a failed parse without reading it unset.
[[noreturn]] void InvalidInteger(StringView s) {
  throw EConvertError(u"'" + String(s) + u"' is not a valid integer value");
}
}  // namespace

int StrToInt(StringView s) {
  int v;
  if (!TryStrToInt(s, v)) InvalidInteger(s);
  return v;
}

int StrToIntDef(StringView s, int defaultValue) {
  int v;
  return TryStrToInt(s, v) ? v : defaultValue;
}

std::int64_t StrToInt64(StringView s) {
  std::int64_t v;
  if (!TryStrToInt64(s, v)) InvalidInteger(s);
  return v;
}

std::int64_t StrToInt64Def(StringView s, std::int64_t defaultValue) {
  std::int64_t v;
  return TryStrToInt64(s, v) ? v : defaultValue;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = std::int64_t{number} * numerator;
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor = denominator < 0 ? -std::int64_t{denominator} : denominator;
  // Adding half the divisor to magnitudes rounds halves away from zero once the sign is restored:
  // -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3.
  std::int64_t result = (magnitude + divisor / 2) / divisor;
  if ((product < 0) != (denominator < 0)) result = -result;
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
    return -1;
  return static_cast<int>(result);
}

// Any stat failure counts as absent, including a dangling link or a folder that may not be
// searched.
bool FileExists(const String& fileName) {
  struct stat st;
  return !fileName.empty() && ::stat(StringToUtf8(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsSpecialFile(const String& fileName) {
  struct stat st;
  return !fileName.empty() && ::stat(StringToUtf8(fileName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
         !S_ISREG(st.st_mode);
}

String GetCurrentDir() {
  // Given a null buffer, getcwd allocates the result with malloc, so it must be released with
  // free.
  std::unique_ptr<char, decltype(&std::free)> dir(::getcwd(nullptr, 0), &std::free);
  return dir ? Utf8ToString(dir.get()) : String();
}

bool SetCurrentDir(const String& dir) {
  return !dir.empty() && ::chdir(StringToUtf8(dir).c_str()) == 0;
}

String ExpandFileName(StringView fileName) {
  if (fileName.empty()) return String();
  const String full = fileName.front() == u'/' ? String(fileName) : GetCurrentDir() + u"/" + String(fileName);
  // The segments are views into full, which must stay alive and unchanged until result is built.
  std::vector<StringView> segments;
  StringView rest = full;
  while (!rest.empty()) {
    const auto slash = rest.find(u'/');
    const StringView segment = rest.substr(0, slash);
    rest = slash == StringView::npos ? StringView() : rest.substr(slash + 1);
    if (segment.empty() || segment == u".") continue;
    if (segment == u"..") {
      if (!segments.empty()) segments.pop_back();  // above the root is the root
      continue;
    }
    segments.push_back(segment);
  }
  String result;
  for (StringView segment : segments) (result += u'/') += segment;
  // Joining drops a final slash, so it is put back here; "/a/./b/../c/" leaves a and c and gives
  // "/a/c/". An empty result means the root and gets its single slash.
  if (result.empty() || fileName.back() == u'/') result += u'/';
  return result;
}

}  // namespace qk
