// A language file's text: parsing it into sections of ordered key lines,
// and finding sections and keys.
#include "langfiles/qkltext.h"

#include "langfiles/nameorder_p.h"
#include "langfiles/qkltextunits_p.h"
#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace qk {

using namespace qkltext;

String BytesAsText(std::string_view bytes) {
  String text;
  AppendBytesAsText(text, bytes);
  return text;
}

void AppendBytesAsText(String& out, std::string_view bytes) {
  const size_t from = out.size();
  out.resize(from + bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(from),
                 [](char byte) { return Char(std::uint8_t(byte)); });
}

std::string TextAsBytes(StringView text) {
  std::string bytes;
  AppendTextAsBytes(bytes, text);
  return bytes;
}

void AppendTextAsBytes(std::string& out, StringView text) {
  const size_t from = out.size();
  out.resize(from + text.size());
  std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(from),
                 [](Char c) { return c <= 0xFF ? char(c) : '?'; });
}

namespace {

// Names of bytes compared as their characters: equal bytes are passed eight
// at a time (most names compared share long runs, or are equal), ASCII
// letters folded; at the first difference beyond ASCII rest(k) answers.
template <class View, class Rest>
int CompareByteRuns(View a, View b, Rest rest) {
  const size_t common = std::min(a.size(), b.size());
  size_t k = 0;
  for (std::uint64_t x, y; k + 8 <= common; k += 8) {
    std::memcpy(&x, a.data() + k, 8);
    std::memcpy(&y, b.data() + k, 8);
    if (x != y) break;
  }
  for (; k < common; ++k) {
    const auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x == y) continue;
    if ((x | y) >= 0x80) return rest(k);
    const Char fx = AsciiToUpper(Char(x)), fy = AsciiToUpper(Char(y));
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

// An ANSI file's names, each byte one character.
int qkltext::CompareByteNames(std::string_view a, std::string_view b) {
  return CompareByteRuns(a, b, [&](size_t k) {
    return CompareIniNames(BytesAsText(a.substr(k)), BytesAsText(b.substr(k)));
  });
}

namespace {

std::string_view AsChars(std::u8string_view bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

String FileTextOf(std::u8string_view bytes) { return Utf8ToString(AsChars(bytes)); }

int qkltext::CompareUtf8Names(std::u8string_view a, std::u8string_view b) {
  return CompareByteRuns(a, b, [&](size_t k) {
    // From the start of the character the two share the bytes of so far.
    while (k > 0 && (a[k] & 0xC0) == 0x80) --k;
    return CompareIniNames(FileTextOf(a.substr(k)), FileTextOf(b.substr(k)));
  });
}

bool qkltext::StartsWithName(std::u8string_view key, std::u8string_view prefix) {
  size_t k = 0;
  for (; k < prefix.size() && k < key.size(); ++k) {
    const char8_t x = key[k], y = prefix[k];
    if ((x | y) >= 0x80) break;
    if (AsciiToUpper(Char(x)) != AsciiToUpper(Char(y))) return false;
  }
  if (k == prefix.size()) return true;
  if (k == key.size()) return false;
  // From the first character beyond ASCII, as the decoded texts compare.
  const String rest = FileTextOf(key.substr(k)), wanted = FileTextOf(prefix.substr(k));
  return rest.size() >= wanted.size() && SameIniName(StringView(rest).substr(0, wanted.size()), wanted);
}

void qkltext::AppendAsUnits(std::u8string& out, StringView text) {
  const std::string bytes = StringToUtf8(text);
  const size_t from = out.size();
  out.resize(from + bytes.size());
  std::memcpy(out.data() + from, bytes.data(), bytes.size());
}

bool qkltext::InUnitsOf(StringView name, std::u8string& bytes) {
  if (HasLoneSurrogate(name)) return false;
  bytes.clear();
  AppendAsUnits(bytes, name);
  return true;
}

namespace {

// Puts a parsed section's lines in the store's order and marks the lines
// whose name is the one before's.
template <class Unit>
void PutInStoreOrder(typename TQklText<Unit>::TSection& section) {
  auto& lines = section.Lines;
  std::vector<std::basic_string_view<Unit>> keys;
  keys.reserve(lines.size());
  for (const auto& line : lines) keys.push_back(line.KeyView());
  const std::vector<std::uint32_t> order =
      StoreOrderOfNames<Unit>(keys, static_cast<TNameCompare<Unit>>(&CompareNames));
  if (!order.empty()) {
    std::vector<typename TQklText<Unit>::TLine> ordered;
    ordered.reserve(lines.size());
    for (const std::uint32_t line : order) ordered.push_back(lines[line]);
    lines.swap(ordered);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].Repeated = i > 0 && SameNames(lines[i - 1].KeyView(), lines[i].KeyView());
    section.DistinctKeys += lines[i].Repeated ? 0 : 1;
  }
}

// Where the line from p ends: at its CR or LF, or at the end of the text.
template <class Unit>
const Unit* LineEnd(const Unit* p, const Unit* end) {
  if constexpr (sizeof(Unit) == 1) {
    // Most lines end in CR LF or LF: the LF is looked for first, the CR then
    // only inside the line.
    const auto* lf = static_cast<const Unit*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const Unit* const stop = lf ? lf : end;
    const auto* cr = static_cast<const Unit*>(std::memchr(p, '\r', static_cast<size_t>(stop - p)));
    return cr ? cr : stop;
  } else {
    while (p < end && *p != Unit('\r') && *p != Unit('\n')) ++p;
    return p;
  }
}

}  // namespace

template <class Unit>
TQklText<Unit>::TQklText(std::basic_string<Unit> units) : FUnits(std::move(units)) {
  std::vector<TSection> sections;
  std::map<String, size_t, TIniNameLess> seen;
  TSection* current = nullptr;
  const Unit* p = FUnits.data();
  const Unit* const end = p + FUnits.size();
  while (p < end) {
    const Unit* const start = p;
    p = LineEnd(p, end);
    const TView line(start, static_cast<size_t>(p - start));
    if (p < end && *p++ == Unit('\r') && p < end && *p == Unit('\n')) ++p;
    if (line.empty() || line.front() == Unit(';')) continue;
    if (line.size() >= 2 && line.front() == Unit('[') && line.back() == Unit(']')) {
      if (current) PutInStoreOrder<Unit>(*current);
      // A second header of a name already seen opens nothing: its lines are dropped.
      String name = FileTextOf(line.substr(1, line.size() - 2));
      current = nullptr;
      if (seen.emplace(name, sections.size()).second) current = &sections.emplace_back(std::move(name));
    } else if (current) {
      const size_t equals = line.find(Unit('='));
      const size_t keyLength = std::min(equals, line.size());
      const size_t valueLength = equals == TView::npos ? 0 : line.size() - equals - 1;
      if (keyLength >= (size_t{1} << 31) || valueLength >= (size_t{1} << 31))
        throw EIniFileException(u"A line of the language file is longer than 2 GiB");
      current->Lines.push_back(
          TLine{line.data(), static_cast<std::uint32_t>(keyLength), 0, static_cast<std::uint32_t>(valueLength), 0});
    }
  }
  if (current) PutInStoreOrder<Unit>(*current);
  FSections.reserve(sections.size());
  for (const auto& [name, index] : seen) FSections.push_back(std::move(sections[index]));
}

template <class Unit>
typename TQklText<Unit>::TSection* TQklText<Unit>::FindSection(StringView name) {
  const auto found = std::lower_bound(FSections.begin(), FSections.end(), name,
                                      [](const TSection& s, StringView n) { return CompareIniNames(s.Name, n) < 0; });
  return found != FSections.end() && SameIniName(found->Name, name) ? &*found : nullptr;
}

template <class Unit>
const typename TQklText<Unit>::TSection* TQklText<Unit>::Section(StringView name) {
  TSection* section = FindSection(name);
  if (section) Tidy(*section);
  return section;
}

template <class Unit>
std::pair<const typename TQklText<Unit>::TLine*, const typename TQklText<Unit>::TLine*>
TQklText<Unit>::KeysStartingWith(StringView section, StringView prefix) {
  const TSection* found = Section(section);
  if (!found) return {nullptr, nullptr};
  const auto& lines = found->Lines;
  // Names sort by their folded letters, so the keys that begin with prefix
  // in any letter case stand together from prefix's place on.
  const auto range = [&](auto before, auto startsWith) -> std::pair<const TLine*, const TLine*> {
    auto first = std::lower_bound(lines.begin(), lines.end(), 0, [&](const TLine& line, int) { return before(line); });
    auto last = first;
    while (last != lines.end() && startsWith(*last)) ++last;
    return {lines.data() + (first - lines.begin()), lines.data() + (last - lines.begin())};
  };
  std::basic_string<Unit> units;
  if (InUnitsOf(prefix, units)) {
    const TView start(units);
    return range([&](const TLine& line) { return CompareNames(line.KeyView(), start) < 0; },
                 [&](const TLine& line) { return StartsWithName(line.KeyView(), start); });
  }
  // A prefix the units cannot spell may still fold onto keys they hold (a
  // long s onto s): compared as characters.
  return range([&](const TLine& line) { return CompareIniNames(FileTextOf(line.KeyView()), prefix) < 0; },
               [&](const TLine& line) {
                 const String key = FileTextOf(line.KeyView());
                 return key.size() >= prefix.size() && SameIniName(StringView(key).substr(0, prefix.size()), prefix);
               });
}

template class TQklText<char>;
template class TQklText<char8_t>;
template class TQklText<char16_t>;

}  // namespace qk
