// The cost of Format's common case (%s and %d) against plain concatenation,
// and of the float conversions.
#include "platform/core/convert.h"
#include "platform/core/format.h"
#include "platform/core/sysutils.h"

#include <benchmark/benchmark.h>

namespace {

// Both text benchmarks read this one string, which is built before main runs, so its construction
// stays out of the timings.
const qk::String kName = u"qkLang_frmRecoverStrsMain";

void BM_FormatTextAndInteger(benchmark::State& state) {
  int n = 0;
  // Counting up changes the argument on each pass, and DoNotOptimize keeps the otherwise unused
  // result from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(qk::Format(u"%s: %d - is not a valid property value", {kName, ++n}));
}
BENCHMARK(BM_FormatTextAndInteger);

void BM_ConcatenateTextAndInteger(benchmark::State& state) {
  int n = 0;
  // Gives the same text as the Format call above; the first pass ends in ": 1 - is not a valid
  // property value" in both.
  for (auto _ : state) benchmark::DoNotOptimize(kName + u": " + qk::IntToStr(++n) + u" - is not a valid property value");
}
BENCHMARK(BM_ConcatenateTextAndInteger);

void BM_FormatFixed(benchmark::State& state) {
  double v = 0;
  // 1.25 and its multiples are exact in binary: 1.25, 2.5, 3.75.
  for (auto _ : state) benchmark::DoNotOptimize(qk::Format(u"%.2f", {v += 1.25}));
}
BENCHMARK(BM_FormatFixed);

void BM_FloatToStr(benchmark::State& state) {
  double v = 0.1;
  // 0.37 has no exact binary form, so the sums carry rounding error.
  for (auto _ : state) benchmark::DoNotOptimize(qk::FloatToStr(v += 0.37));
}
BENCHMARK(BM_FloatToStr);

void BM_StrToFloat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qk::StrToFloat(u"12345.6789E-3"));
}
BENCHMARK(BM_StrToFloat);

}  // namespace

BENCHMARK_MAIN();
