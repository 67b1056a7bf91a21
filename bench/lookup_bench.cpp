// Looking up a message by string ID: GetTextOrDefault on containers of
// 1 000, 10 000 and 100 000 IDs (a hash probe, the binary search at worst:
// the cost must grow no faster than log n), against GNU gettext's dgettext
// on the same catalogue, compiled by msgfmt when the benchmark starts. Goal:
// no slower than gettext.
// bench/lookup_vs_gettext.sh runs both and prints the ratios.
//
// Both answer the same IDs in the same shuffled order, in the second of
// three languages; gettext hands out a pointer into its catalogue, the
// container a copy of the text.
#include "runtime/qkcomp.h"
#include "platform/core/utf.h"

#include <benchmark/benchmark.h>
#include <libintl.h>
#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qk;

constexpr int kQueries = 8192;

std::string ID(int i) { return "IDS_" + std::to_string(i); }
std::string Text(int i, int language) {
  static const char* const words[] = {"Press OK to continue", "Zum Fortfahren OK drücken", "Нажмите OK"};
  return std::string(words[language - 1]) + " (" + std::to_string(i) + ")";
}

// The IDs to ask for, shuffled the same way for both.
std::vector<int> QueryOrder(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> pick(0, count - 1);
  std::vector<int> order(kQueries);
  for (int& i : order) i = pick(random);
  return order;
}

// Bytes the process holds from malloc, mapped blocks included.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

std::unique_ptr<TqkLang> Container(int count) {
  auto lang = std::make_unique<TqkLang>(nullptr);
  lang->SetNumOfLanguages(3);
  const Char d = lang->LangDelimChar();
  for (int i = 0; i < count; ++i) {
    String line = Utf8ToString(ID(i)) + d;
    for (int language = 1; language <= 3; ++language) line += Utf8ToString(Text(i, language)) + d;
    lang->Strings()->Add(line);
  }
  lang->UpdateStrCollections();
  lang->SetActiveLanguage(2);
  return lang;
}

// A catalogue of the same IDs with their language-2 texts, as a gettext
// domain of its own per size, under a temporary folder removed at exit.
class GettextCatalogues {
public:
  GettextCatalogues() {
    char folder[] = "/tmp/qk_lookup_bench.XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("mkdtemp failed");
    FRoot = folder;
    setenv("LANGUAGE", "de", 1);
    if (!std::setlocale(LC_ALL, "C.UTF-8")) throw std::runtime_error("no C.UTF-8 locale");
  }
  ~GettextCatalogues() { std::filesystem::remove_all(FRoot); }

  const char* Domain(int count) {
    auto found = FDomains.find(count);
    if (found != FDomains.end()) return found->second.c_str();
    std::string domain = "qkbench" + std::to_string(count);
    std::filesystem::path po = FRoot / (domain + ".po");
    {
      std::ofstream out(po);
      out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
      for (int i = 0; i < count; ++i) out << "msgid \"" << ID(i) << "\"\nmsgstr \"" << Text(i, 2) << "\"\n\n";
    }
    std::filesystem::path mo = FRoot / "de" / "LC_MESSAGES" / (domain + ".mo");
    std::filesystem::create_directories(mo.parent_path());
    std::string command = std::string(QK_MSGFMT) + " -o '" + mo.string() + "' '" + po.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("msgfmt failed: " + command);
    bindtextdomain(domain.c_str(), FRoot.c_str());
    return FDomains.emplace(count, domain).first->second.c_str();
  }

private:
  std::filesystem::path FRoot;
  std::map<int, std::string> FDomains;
};

void BM_GetTextOrDefault(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<String> ids;
  for (int i : QueryOrder(count)) ids.push_back(Utf8ToString(ID(i)));
  // The container's memory per ID: its lists, collections and whatever the
  // first look-up builds.
  const std::size_t heapBefore = HeapInUse();
  auto lang = Container(count);
  if (StringToUtf8(lang->GetTextOrDefault(ids[0])) != Text(QueryOrder(count)[0], 2))
    state.SkipWithError("the container gives a wrong text");
  state.counters["bytes_per_id"] = static_cast<double>(HeapInUse() - heapBefore) / count;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lang->GetTextOrDefault(ids[next]));
    next = (next + 1) % ids.size();
  }
  state.SetComplexityN(count);
}

void BM_dgettext(benchmark::State& state) {
  static GettextCatalogues catalogues;
  const int count = static_cast<int>(state.range(0));
  const char* domain = catalogues.Domain(count);
  std::vector<std::string> ids;
  for (int i : QueryOrder(count)) ids.push_back(ID(i));
  if (Text(QueryOrder(count)[0], 2) != dgettext(domain, ids[0].c_str()))
    state.SkipWithError("gettext gives a wrong text");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dgettext(domain, ids[next].c_str()));
    next = (next + 1) % ids.size();
  }
  state.SetComplexityN(count);
}

BENCHMARK(BM_GetTextOrDefault)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);
BENCHMARK(BM_dgettext)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);

}  // namespace

BENCHMARK_MAIN();
