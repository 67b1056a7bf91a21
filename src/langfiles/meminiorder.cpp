#include "langfiles/meminiorder.h"

#include "platform/core/sysutils.h"
#include "platform/ini/ininames.h"

#include <algorithm>
#include <cstdint>

namespace qk {

namespace {

// Sorting touches each key many times, and keys of a large section lie all
// over the decoded text. So each line is sorted as a small item that holds up
// to eight of its key's units, folded, from where the keys of the section
// begin to differ; most comparisons are decided by those alone.
struct TSortItem {
  std::uint64_t Window;  // one folded ASCII unit per byte, 0 past the key's end
  std::uint32_t Line;
  bool Exact;            // no unit outside ASCII in the window: a difference in it decides
};

size_t CommonPrefixLength(const std::vector<TMemIniEntry::TKeyValue>& lines) {
  const StringView first = lines.front().Key;
  size_t length = first.size();
  for (const auto& line : lines) {
    const size_t n = std::min(length, line.Key.size());
    length = static_cast<size_t>(std::mismatch(first.begin(), first.begin() + n, line.Key.begin()).first - first.begin());
    if (length == 0) break;
  }
  return length;
}

TSortItem SortItemOf(StringView key, size_t from, std::uint32_t line) {
  TSortItem item{0, line, true};
  for (size_t i = from; i < from + 8; ++i) {
    const Char unit = i < key.size() ? key[i] : 0;
    // A letter outside ASCII may fold to anything, even to an ASCII letter.
    if (unit >= 0x80) item.Exact = false;
    item.Window = item.Window << 8 | (unit < 0x80 ? AsciiToUpper(unit) : 0);
  }
  return item;
}

}  // namespace

void OrderAsAdded(std::vector<TMemIniEntry::TKeyValue>& lines) {
  const auto notAscending = [](const auto& a, const auto& b) { return CompareIniNames(a.Key, b.Key) >= 0; };
  if (std::adjacent_find(lines.begin(), lines.end(), notAscending) == lines.end()) return;

  // Windows start after the units that every key shares, so they hold what
  // tells the keys apart.
  const size_t from = CommonPrefixLength(lines);
  std::vector<TSortItem> items;
  items.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    items.push_back(SortItemOf(lines[i].Key, from, static_cast<std::uint32_t>(i)));

  // Equal keys by line, the later first: a total order, so any sort gives it.
  std::sort(items.begin(), items.end(), [&](const TSortItem& a, const TSortItem& b) {
    if (a.Window != b.Window && a.Exact && b.Exact) return a.Window < b.Window;
    const int order = CompareIniNames(lines[a.Line].Key, lines[b.Line].Key);
    return order != 0 ? order < 0 : a.Line > b.Line;
  });
  std::vector<TMemIniEntry::TKeyValue> ordered;
  ordered.reserve(lines.size());
  for (const TSortItem& item : items) ordered.push_back(lines[item.Line]);
  lines.swap(ordered);
}

}  // namespace qk
