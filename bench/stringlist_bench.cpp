// String-list lookups at the size of a large language file: 100 000 lines
// shaped like string IDs. Unsorted IndexOf is a linear scan; sorted Find and
// sorted IndexOf are binary searches.
#include "platform/core/stringlist.h"
#include "platform/core/sysutils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace qk;

constexpr int kLines = 100000;

std::vector<String> Keys() {
  std::vector<String> keys;
  keys.reserve(kLines);
  for (int i = 0; i < kLines; ++i) keys.push_back(u"IDS_" + IntToStr(i));
  std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
  return keys;
}

// Lookups in lower case, so that the case-insensitive comparison has work.
std::vector<String> Probes(const std::vector<String>& keys, int count) {
  std::vector<String> probes;
  std::mt19937 random(7);
  for (int i = 0; i < count; ++i) probes.push_back(LowerCase(keys[random() % keys.size()]));
  return probes;
}

void FillList(TStringList& list, const std::vector<String>& keys) {
  list.BeginUpdate();
  for (const auto& key : keys) list.Add(key);
  list.EndUpdate();
}

void BM_IndexOfUnsorted(benchmark::State& state) {
  const auto keys = Keys();
  TStringList list;
  FillList(list, keys);
  const auto probes = Probes(keys, 64);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.IndexOf(probes[next]));
    next = (next + 1) % probes.size();
  }
}
BENCHMARK(BM_IndexOfUnsorted)->Unit(benchmark::kMicrosecond);

void BM_IndexOfUnsortedMissing(benchmark::State& state) {
  TStringList list;
  FillList(list, Keys());
  for (auto _ : state) benchmark::DoNotOptimize(list.IndexOf(u"IDS_missing"));
}
BENCHMARK(BM_IndexOfUnsortedMissing)->Unit(benchmark::kMicrosecond);

void BM_FindSorted(benchmark::State& state) {
  const auto keys = Keys();
  TStringList list;
  FillList(list, keys);
  list.SetSorted(true);
  const auto probes = Probes(keys, 4096);
  size_t next = 0;
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.Find(probes[next], index));
    next = (next + 1) % probes.size();
  }
}
BENCHMARK(BM_FindSorted);

// Each sorted Add moves the items behind its place: quadratic in the end,
// shown at two sizes.
void BM_SortedAdd(benchmark::State& state) {
  auto keys = Keys();
  keys.resize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    FillList(list, keys);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_SortedAdd)->Arg(10000)->Arg(kLines)->Unit(benchmark::kMillisecond);

void BM_SetText(benchmark::State& state) {
  TStringList source;
  FillList(source, Keys());
  for (int i = 0; i < kLines; ++i) source.SetStrings(i, source.Strings(i) + u"=Some translated text");
  const String text = source.Text();
  for (auto _ : state) {
    TStringList list;
    list.SetText(text);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(Char)));
}
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
