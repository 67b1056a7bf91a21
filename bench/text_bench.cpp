// Decoding and line splitting of large source files (the recovery engine
// reads whole files of tens of megabytes).
#include "platform/core/lines.h"
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qk;

// Times conversions of large generated texts. Each benchmark builds about 16 MiB of source-like
// lines before its timed loop, so only the decoding, encoding or splitting is measured. Three
// decoding runs share one loop and differ just in the bytes mixed into the lines; the encoding and
// splitting runs decode such a text first and then work on the UTF-16 result.
constexpr size_t kSize = 16 * 1024 * 1024;

// Source-like lines; `accent` is inserted every few lines (empty: pure ASCII).
std::string SourceText(std::string_view accent) {
  std::string text;
  // The loop ends with the line that crosses kSize, so the text may run over by part of one line.
  // A line stays well under 128 bytes, which spares a reallocation at the end.
  text.reserve(kSize + 128);
  for (int i = 0; text.size() < kSize; ++i) {
    text += "  S := qkLang1.GetTextOrDefault('IDS_";
    text += std::to_string(i);
    text += "' (* 'Press OK to continue";
    if (i % 4 == 0) text += accent;
    text += "' *));\r\n";
  }
  return text;
}

void Run(benchmark::State& state, const std::string& bytes, String (*decode)(std::string_view)) {
  for (auto _ : state) benchmark::DoNotOptimize(decode(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void DecodeAsciiSource(benchmark::State& state) { Run(state, SourceText(""), DecodeBytes); }
void DecodeUtf8Source(benchmark::State& state) { Run(state, SourceText(" \xC3\xA9t\xC3\xA9"), DecodeBytes); }
// 0xE9 followed by "t" is no valid UTF-8 sequence, so this input cannot pass as UTF-8.
void DecodeAnsiSource(benchmark::State& state) { Run(state, SourceText(" \xE9t\xE9"), DecodeBytes); }

// Has its own loop because DecodeCodePage also takes the page number and so does not fit the
// function pointer of Run.
void DecodeShiftJisSource(benchmark::State& state) {
  const std::string bytes = SourceText("\x93\xFA\x96\x7B\x8C\xEA");
  for (auto _ : state) benchmark::DoNotOptimize(DecodeCodePage(bytes, 932));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void EncodeAnsi(benchmark::State& state) {
  const String text = DecodeBytes(SourceText(" \xE9t\xE9"));
  for (auto _ : state) benchmark::DoNotOptimize(StringToAnsi(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void SplitSourceLines(benchmark::State& state) {
  const String text = DecodeBytes(SourceText(""));
  for (auto _ : state) benchmark::DoNotOptimize(SplitLines(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(DecodeAsciiSource)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeUtf8Source)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAnsiSource)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeShiftJisSource)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitSourceLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
