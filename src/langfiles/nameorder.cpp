#include "langfiles/nameorder_p.h"

#include "platform/core/sysutils.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qk {

namespace {

constexpr size_t kWindowUnits = 8;

struct TItem {
  std::uint64_t Window;  // one folded ASCII unit per byte, the first the highest; 0 past the key's end
  std::uint32_t Line;
  bool Exact;            // no unit outside ASCII in the window
};

template <class Unit>
unsigned UnitValue(Unit unit) {
  return static_cast<std::make_unsigned_t<Unit>>(unit);
}

template <class Unit>
void SetWindow(TItem& item, std::basic_string_view<Unit> key, size_t depth) {
  std::uint64_t window = 0;
  bool exact = true;
  for (size_t i = depth; i < depth + kWindowUnits; ++i) {
    const unsigned unit = i < key.size() ? UnitValue(key[i]) : 0;
    exact = exact && unit < 0x80;
    window = window << 8 | (unit < 0x80 ? AsciiToUpper(Char(unit)) : 0);
  }
  item.Window = window;
  item.Exact = exact;
}

// The units every key shares, up to the first unit outside ASCII.
template <class Unit>
size_t CommonAsciiPrefix(const std::vector<std::basic_string_view<Unit>>& keys) {
  const auto first = keys.front();
  size_t length = 0;
  while (length < first.size() && UnitValue(first[length]) < 0x80) ++length;
  for (const auto& key : keys) {
    const size_t n = std::min(length, key.size());
    length = static_cast<size_t>(std::mismatch(first.begin(), first.begin() + n, key.begin()).first - first.begin());
    if (length == 0) break;
  }
  return length;
}

// Sorts items by their windows: a radix sort over the bytes that differ,
// from the lowest, for large ranges.
void SortByWindow(TItem* begin, TItem* end, std::vector<TItem>& scratch) {
  const size_t n = static_cast<size_t>(end - begin);
  if (n < 256) {
    std::sort(begin, end, [](const TItem& a, const TItem& b) { return a.Window < b.Window; });
    return;
  }
  std::array<std::array<size_t, 256>, kWindowUnits> counts{};
  for (const TItem* item = begin; item != end; ++item)
    for (size_t byte = 0; byte < kWindowUnits; ++byte) ++counts[byte][(item->Window >> (8 * byte)) & 0xFF];
  if (scratch.size() < n) scratch.resize(n);
  TItem* from = begin;
  TItem* to = scratch.data();
  for (size_t byte = 0; byte < kWindowUnits; ++byte) {
    auto& count = counts[byte];
    if (std::find(count.begin(), count.end(), n) != count.end()) continue;  // the same in every item
    size_t offset = 0;
    for (size_t& c : count) offset += std::exchange(c, offset);
    for (const TItem* item = from; item != from + n; ++item) to[count[(item->Window >> (8 * byte)) & 0xFF]++] = *item;
    std::swap(from, to);
  }
  if (from != begin) std::copy(from, from + n, begin);
}

template <class Unit>
class TNameSorter {
public:
  TNameSorter(const std::vector<std::basic_string_view<Unit>>& keys, TNameCompare<Unit> compare)
      : FKeys(keys), FCompare(compare) {}

  std::vector<std::uint32_t> Order() {
    std::vector<TItem> items(FKeys.size());
    for (size_t i = 0; i < items.size(); ++i) items[i].Line = static_cast<std::uint32_t>(i);
    // Ranges still to order, each with the depth that its keys agree to.
    struct TRange {
      size_t Begin, End, Depth;
    };
    std::vector<TRange> pending{{0, items.size(), CommonAsciiPrefix(FKeys)}};
    while (!pending.empty()) {
      const TRange range = pending.back();
      pending.pop_back();
      TItem* const begin = items.data() + range.Begin;
      TItem* const end = items.data() + range.End;
      bool exact = true;
      for (TItem* item = begin; item != end; ++item) {
        SetWindow(*item, FKeys[item->Line], range.Depth);
        exact = exact && item->Exact;
      }
      if (!exact) {
        SortFully(begin, end, range.Depth);
        continue;
      }
      SortByWindow(begin, end, FScratch);
      for (TItem* run = begin; run != end;) {
        TItem* runEnd = run + 1;
        size_t longest = FKeys[run->Line].size();
        for (; runEnd != end && runEnd->Window == run->Window; ++runEnd)
          longest = std::max(longest, FKeys[runEnd->Line].size());
        const size_t deeper = range.Depth + kWindowUnits;
        if (runEnd - run > 1) {
          if (longest <= deeper)
            SortFully(run, runEnd, range.Depth);
          else
            pending.push_back({static_cast<size_t>(run - items.data()), static_cast<size_t>(runEnd - items.data()), deeper});
        }
        run = runEnd;
      }
    }
    std::vector<std::uint32_t> order;
    order.reserve(items.size());
    for (const TItem& item : items) order.push_back(item.Line);
    return order;
  }

private:
  // Keys that agree, folded, in their units before depth (a key that ends
  // before depth agrees as if followed by NUL units): compared from depth,
  // the shorter first, and equal names the later line first.
  void SortFully(TItem* begin, TItem* end, size_t depth) {
    std::sort(begin, end, [&](const TItem& a, const TItem& b) {
      const auto x = FKeys[a.Line], y = FKeys[b.Line];
      int order = FCompare(x.substr(std::min(depth, x.size())), y.substr(std::min(depth, y.size())));
      // A key that ended before depth goes before one that goes on with NULs;
      // beyond depth equal names may differ in length (UTF-8 bytes of one
      // letter in other cases) and stay equal.
      if (order == 0 && x.size() != y.size() && std::min(x.size(), y.size()) < depth)
        order = x.size() < y.size() ? -1 : 1;
      return order != 0 ? order < 0 : a.Line > b.Line;
    });
  }

  const std::vector<std::basic_string_view<Unit>>& FKeys;
  TNameCompare<Unit> FCompare;
  std::vector<TItem> FScratch;
};

}  // namespace

// Keys that stand in a few runs already in order (the lists of several
// containers, each saved in its order) are merged run by run: n log(runs)
// comparisons, fewer than the passes of the radix sort for up to this many.
constexpr size_t kMergedRuns = 64;

// Merges neighbouring runs of lines, each in order, until one is left;
// between runs an equal name of the later one goes first.
template <class Unit>
std::vector<std::uint32_t> MergeRuns(const std::vector<std::basic_string_view<Unit>>& keys,
                                     std::vector<size_t> starts, TNameCompare<Unit> compare) {
  std::vector<std::uint32_t> order(keys.size()), merged(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
  starts.push_back(keys.size());
  while (starts.size() > 2) {
    std::vector<size_t> next;
    for (size_t run = 0; run + 1 < starts.size(); run += 2) {
      next.push_back(starts[run]);
      const size_t end = run + 2 < starts.size() ? starts[run + 2] : starts[run + 1];
      size_t left = starts[run], right = starts[run + 1], to = starts[run];
      const size_t middle = right;
      while (left < middle && right < end)
        merged[to++] = compare(keys[order[left]], keys[order[right]]) < 0 ? order[left++] : order[right++];
      while (left < middle) merged[to++] = order[left++];
      while (right < end) merged[to++] = order[right++];
    }
    next.push_back(keys.size());
    order.swap(merged);
    starts.swap(next);
  }
  return order;
}

template <class Unit>
std::vector<std::uint32_t> StoreOrderOfNames(const std::vector<std::basic_string_view<Unit>>& keys,
                                             TNameCompare<Unit> compare) {
  // Where each run of keys strictly in order begins.
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < keys.size() && starts.size() <= kMergedRuns; ++i)
    if (compare(keys[i - 1], keys[i]) >= 0) starts.push_back(i);
  if (starts.size() == 1) return {};
  if (starts.size() <= kMergedRuns) return MergeRuns(keys, std::move(starts), compare);
  return TNameSorter<Unit>(keys, compare).Order();
}

template std::vector<std::uint32_t> StoreOrderOfNames(const std::vector<std::basic_string_view<char>>&,
                                                      TNameCompare<char>);
template std::vector<std::uint32_t> StoreOrderOfNames(const std::vector<std::basic_string_view<char8_t>>&,
                                                      TNameCompare<char8_t>);
template std::vector<std::uint32_t> StoreOrderOfNames(const std::vector<std::basic_string_view<char16_t>>&,
                                                      TNameCompare<char16_t>);

}  // namespace qk
