// Reading a container's embedded translation data: a block of 1 000,
// 10 000 and 100 000 entry lines in three languages read into the lists,
// and merged over an ancestor's lines with the same keys in the reversed
// order (an inherited form). Goal: both grow linearly with the entries
// (merging finds keys through an index, not by scanning the list).
#include "platform/core/lines.h"
#include "platform/forms/forms.h"
#include "platform/streams/stream.h"
#include "platform/text/decode.h"
#include "runtime/qkcomp.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace qk;

// "lbl<i>|Caption text|Beschriftung|<third>|" with U+0001 for "|".
String Line(int i, StringView third) {
  String line = u"lbl";
  for (char digit : std::to_string(i)) line += static_cast<Char>(digit);
  line += u'\x01';
  line += u"Caption text";
  line += u'\x01';
  line += u"Beschriftung";
  line += u'\x01';
  line += third;
  line += u'\x01';
  return line;
}

std::string Block(int count, bool reversed, StringView third) {
  std::vector<String> lines{u"stCaptions_Unicode"};
  for (int i = 0; i < count; ++i) lines.push_back(Line(reversed ? count - 1 - i : i, third));
  return EncodeText(JoinLines(lines, u"\r\n", true), TTextEncoding::Utf16LE, false);
}

void Read(TqkCustomLang& lang, const std::string& block) {
  TReadOnlyMemoryStream stream(block);
  lang.ReadTranslationData(stream);
}

void BM_ReadBlock(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string block = Block(count, false, u"Подпись");
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  lang->SetNumOfLanguages(3);
  for (auto _ : state) Read(*lang, block);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_MergeOverAncestor(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string ancestor = Block(count, false, u"Подпись");
  const std::string own = Block(count, true, u"");
  TForm form(nullptr);
  auto* lang = new TqkLang(&form);
  lang->SetNumOfLanguages(3);
  for (auto _ : state) {
    state.PauseTiming();
    lang->SetIsInheritedOwner(false);
    Read(*lang, ancestor);
    lang->SetIsInheritedOwner(true);
    state.ResumeTiming();
    Read(*lang, own);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ReadBlock)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeOverAncestor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
