// Looking up a message by string ID: GetTextOrDefault on containers of
// 1 000, 10 000 and 100 000 IDs (a hash probe, the binary search at worst:
// the cost must grow no faster than log n), against GNU gettext's dgettext
// on the same catalogue, compiled by msgfmt when the benchmark starts. Goal:
// no slower than gettext.
//
// Plural messages the same way: GetTextPlural against ngettext on a
// catalogue of as many Russian messages with three forms each (the
// container's forms [one], [few], [many] and [other] and a plain text, the
// catalogue's msgstr[0..2] under gettext's Plural-Forms for Russian), and
// GetTextOrDefault of the plain IDs of that container. The numbers are
// small ones (below 1000, as counts mostly are) or large ones (a million
// and more, whose categories ICU is asked for every time). Goal: no slower
// than ngettext.
// bench/lookup_vs_gettext.sh runs them all and prints the ratios.
//
// Both answer the same IDs in the same shuffled order, in the second of
// three languages (the third, Russian, for plurals); gettext hands out a
// pointer into its catalogue, the container a copy of the text.
#include "runtime/qkcomp.h"
#include "platform/core/stringlist.h"
#include "platform/core/utf.h"

#include <benchmark/benchmark.h>
#include <libintl.h>
#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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

// The plural forms of message i, by category, in English, German and
// Russian; the first three are Russian's in gettext's order.
struct PluralForm {
  const char* Category;
  const char* Texts[3];
};
constexpr PluralForm kPluralForms[] = {
    {"one", {"%d file", "%d Datei", "%d файл"}},
    {"few", {"", "", "%d файла"}},
    {"many", {"", "", "%d файлов"}},
    {"other", {"%d files", "%d Dateien", "%d файла"}},
};
std::string PluralText(int i, int form, int language) {
  return std::string(kPluralForms[form].Texts[language - 1]) + " (" + std::to_string(i) + ")";
}
std::string PlainPluralText(int i) { return "Files: %d (" + std::to_string(i) + ")"; }

// The IDs to ask for, shuffled the same way for both.
std::vector<int> QueryOrder(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::uniform_int_distribution<int> pick(0, count - 1);
  std::vector<int> order(kQueries);
  for (int& i : order) i = pick(random);
  return order;
}

// The numbers to ask for with them: below 1000, or from a million to a billion.
std::vector<std::int64_t> Numbers(bool large) {
  std::mt19937 random(large ? 7u : 3u);
  std::uniform_int_distribution<std::int64_t> pick(large ? 1000000 : 0, large ? 1000000000 : 999);
  std::vector<std::int64_t> numbers(kQueries);
  for (auto& n : numbers) n = pick(random);
  return numbers;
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

// count plural messages: each a plain text and its four forms, in Russian.
std::unique_ptr<TqkLang> PluralContainer(int count) {
  auto lang = std::make_unique<TqkLang>(nullptr);
  lang->SetNumOfLanguages(3);
  TStringList names;
  names.SetCommaText(u"English,Deutsch,Русский");
  lang->SetLangNames(&names);
  const Char d = lang->LangDelimChar();
  for (int i = 0; i < count; ++i) {
    const String plain = Utf8ToString(PlainPluralText(i));
    lang->Strings()->Add(Utf8ToString(ID(i)) + d + plain + d + plain + d + plain + d);
    for (int form = 0; form < 4; ++form) {
      String line = Utf8ToString(ID(i) + "[" + kPluralForms[form].Category + "]") + d;
      for (int language = 1; language <= 3; ++language) line += Utf8ToString(PluralText(i, form, language)) + d;
      lang->Strings()->Add(line);
    }
  }
  lang->UpdateStrCollections();
  lang->SetActiveLanguage(3);
  return lang;
}

// The form gettext picks for n in Russian, by the catalogue's own formula.
int RussianForm(std::int64_t n) {
  return n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
}

// Catalogues of the same IDs, as a gettext domain of their own per size,
// under a temporary folder removed at exit: the plain messages' language-2
// texts in German, the plural messages' Russian forms in Russian.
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
    return Compiled("qkbench", "de", count, "", [count](std::ostream& out) {
      for (int i = 0; i < count; ++i) out << "msgid \"" << ID(i) << "\"\nmsgstr \"" << Text(i, 2) << "\"\n\n";
    });
  }

  const char* PluralDomain(int count) {
    return Compiled("qkplural", "ru", count,
                    "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                    "(n%100<10 || n%100>=20) ? 1 : 2);\\n",
                    [count](std::ostream& out) {
                      for (int i = 0; i < count; ++i) {
                        out << "msgid \"" << ID(i) << "\"\nmsgid_plural \"" << ID(i) << "[other]\"\n";
                        for (int k = 0; k < 3; ++k) out << "msgstr[" << k << "] \"" << PluralText(i, k, 3) << "\"\n";
                        out << "\n";
                      }
                    });
  }

private:
  template <class TWrite>
  const char* Compiled(const std::string& prefix, const std::string& language, int count, const std::string& header,
                       const TWrite& writeMessages) {
    std::string domain = prefix + std::to_string(count);
    auto found = FDomains.find(domain);
    if (found != FDomains.end()) return found->c_str();
    std::filesystem::path po = FRoot / (domain + ".po");
    {
      std::ofstream out(po);
      out << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n" << header << "\"\n\n";
      writeMessages(out);
    }
    std::filesystem::path mo = FRoot / language / "LC_MESSAGES" / (domain + ".mo");
    std::filesystem::create_directories(mo.parent_path());
    std::string command = std::string(QK_MSGFMT) + " -o '" + mo.string() + "' '" + po.string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("msgfmt failed: " + command);
    bindtextdomain(domain.c_str(), FRoot.c_str());
    return FDomains.insert(domain).first->c_str();
  }

  std::filesystem::path FRoot;
  std::set<std::string> FDomains;
};

GettextCatalogues& Catalogues() {
  static GettextCatalogues catalogues;
  return catalogues;
}

// Looks the Russian catalogues up while it lives, the German ones again after.
class RussianMessages {
public:
  RussianMessages() { setenv("LANGUAGE", "ru", 1); }
  ~RussianMessages() { setenv("LANGUAGE", "de", 1); }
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
  const int count = static_cast<int>(state.range(0));
  const char* domain = Catalogues().Domain(count);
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

// The plain IDs of the plural messages' container.
void BM_GetTextOrDefault_Plurals(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<String> ids;
  for (int i : QueryOrder(count)) ids.push_back(Utf8ToString(ID(i)));
  auto lang = PluralContainer(count);
  if (StringToUtf8(lang->GetTextOrDefault(ids[0])) != PlainPluralText(QueryOrder(count)[0]))
    state.SkipWithError("the container gives a wrong text");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lang->GetTextOrDefault(ids[next]));
    next = (next + 1) % ids.size();
  }
  state.SetComplexityN(count);
}

void BM_GetTextPlural(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::int64_t> numbers = Numbers(state.range(1) != 0);
  std::vector<String> ids;
  const std::vector<int> order = QueryOrder(count);
  for (int i : order) ids.push_back(Utf8ToString(ID(i)));
  const std::size_t heapBefore = HeapInUse();
  auto lang = PluralContainer(count);
  for (std::size_t q = 0; q < 64; ++q)
    if (StringToUtf8(lang->GetTextPlural(ids[q], numbers[q])) !=
        PluralText(order[q], RussianForm(numbers[q]), 3))
      state.SkipWithError("the container gives a wrong form");
  state.counters["bytes_per_id"] = static_cast<double>(HeapInUse() - heapBefore) / count;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lang->GetTextPlural(ids[next], numbers[next]));
    next = (next + 1) % ids.size();
  }
  state.SetComplexityN(count);
}

void BM_ngettext(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::int64_t> numbers = Numbers(state.range(1) != 0);
  const char* domain = Catalogues().PluralDomain(count);
  RussianMessages russian;
  std::vector<std::string> ids;
  std::vector<std::string> plurals;
  const std::vector<int> order = QueryOrder(count);
  for (int i : order) {
    ids.push_back(ID(i));
    plurals.push_back(ID(i) + "[other]");
  }
  for (std::size_t q = 0; q < 64; ++q)
    if (PluralText(order[q], RussianForm(numbers[q]), 3) !=
        dngettext(domain, ids[q].c_str(), plurals[q].c_str(), static_cast<unsigned long>(numbers[q])))
      state.SkipWithError("gettext gives a wrong form");
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        dngettext(domain, ids[next].c_str(), plurals[next].c_str(), static_cast<unsigned long>(numbers[next])));
    next = (next + 1) % ids.size();
  }
  state.SetComplexityN(count);
}

BENCHMARK(BM_GetTextOrDefault)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);
BENCHMARK(BM_dgettext)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity(benchmark::oLogN);
BENCHMARK(BM_GetTextOrDefault_Plurals)->Arg(1000)->Arg(10000)->Arg(100000);
// Second argument: 0 small numbers, 1 large ones.
BENCHMARK(BM_GetTextPlural)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});
BENCHMARK(BM_ngettext)->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
