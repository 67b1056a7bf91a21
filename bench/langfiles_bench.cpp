// A dispatcher with 50 containers and one QKL file of about 1 MB or 10 MB
// (argument: megabytes), each container with its own form's keys in every
// list section: loading all of them from one parse of the file, loading each
// container from the file by itself (50 parses), saving all of them into
// one file, and, as the yardstick, the in-memory INI store's parse of the
// same file. Goals: the dispatcher's load at most twice the store's parse,
// and time growing linearly with the file. The same state saved into and
// loaded from a QKB binary file, one record per container.
#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qk;

constexpr int kContainers = 50;

std::string OwnerName(int container) { return "TfrmForm" + std::to_string(container); }

// Keys of every container spread over the sections; three languages, the
// second with Windows-1252 letters.
std::string LanguageFile(int megabytes) {
  const char* const sections[] = {"Captions", "Hints", "Strings", "Other"};
  const size_t target = static_cast<size_t>(megabytes) << 20;
  const int perSection = static_cast<int>(target / (4 * kContainers * 110));
  std::string file = "\r\n[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n"
                     "Language_3=French\r\n\r\n[OPTIONS]\r\nDelimiter=~!@#\r\nIsUTF8File=0\r\n\r\n";
  for (const char* section : sections) {
    file += std::string("[") + section + "]\r\n";
    for (int c = 0; c < kContainers; ++c)
      for (int i = 0; i < perSection; ++i) {
        const std::string n = std::to_string(i);
        file += OwnerName(c) + ".Item" + n + "=Text number " + n + "~!@#Der Text f\xFCr " + n + "~!@#Le texte " + n +
                "~!@#\r\n";
      }
    file += "\r\n";
  }
  return file;
}

struct TScratch {
  explicit TScratch(int megabytes)
      : Name((std::filesystem::temp_directory_path() /
              ("qk_langfiles_bench_" + std::to_string(::getpid()) + "_" + std::to_string(megabytes) + ".qkl"))
                 .string()) {
    std::ofstream(Name, std::ios::binary) << LanguageFile(megabytes);
  }
  ~TScratch() { std::filesystem::remove(Name); }
  String FileName() const { return Utf8ToString(Name); }
  std::string Name;
};

struct TApplication {
  TApplication() {
    for (int c = 0; c < kContainers; ++c) {
      auto lang = std::make_unique<TqkLang>(nullptr);
      lang->OwnerClassName4Loading = Utf8ToString(OwnerName(c));
      // Containers without a form link only when asked to.
      Dispatcher.RegisterContainer(lang.get());
      Containers.push_back(std::move(lang));
    }
  }
  std::vector<std::unique_ptr<TqkLang>> Containers;
  TqkLangDispatcher Dispatcher{nullptr};
};

void SetBytes(benchmark::State& state, const TScratch& file) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(file.Name)));
}

void BM_StoreParse(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TqkMemIniFile store;
    TFileStream stream(file.FileName(), fmOpenRead);
    store.LoadFromStream(stream);
    benchmark::DoNotOptimize(store);
  }
  SetBytes(state, file);
}

void BM_DispatcherLoadOneParse(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)));
  TApplication application;
  for (auto _ : state) application.Dispatcher.LoadAllFromFile(file.FileName());
  SetBytes(state, file);
}

void BM_ContainersLoadEachParse(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)));
  TApplication application;
  for (auto _ : state)
    for (auto& lang : application.Containers) lang->LoadAllFromFile(file.FileName(), true);
  SetBytes(state, file);
}

void BM_DispatcherSaveAll(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)));
  TApplication application;
  application.Dispatcher.LoadAllFromFile(file.FileName());
  for (auto _ : state) application.Dispatcher.SaveAllToFile(file.FileName(), u"~!@#");
  SetBytes(state, file);
}

// The QKB file of the state loaded from the QKL file.
struct TBinaryScratch {
  explicit TBinaryScratch(const TScratch& text, TApplication& application)
      : Name(std::filesystem::path(text.Name).replace_extension(".qkb").string()) {
    application.Dispatcher.LoadAllFromFile(text.FileName());
    application.Dispatcher.SaveAllToBinaryFile(FileName());
  }
  ~TBinaryScratch() { std::filesystem::remove(Name); }
  String FileName() const { return Utf8ToString(Name); }
  std::string Name;
};

void BM_DispatcherSaveAllBinary(benchmark::State& state) {
  const TScratch text(static_cast<int>(state.range(0)));
  TApplication application;
  const TBinaryScratch binary(text, application);
  for (auto _ : state) application.Dispatcher.SaveAllToBinaryFile(binary.FileName());
  state.counters["qkb_bytes"] = static_cast<double>(std::filesystem::file_size(binary.Name));
  SetBytes(state, text);
}

void BM_DispatcherLoadBinary(benchmark::State& state) {
  const TScratch text(static_cast<int>(state.range(0)));
  TApplication application;
  const TBinaryScratch binary(text, application);
  for (auto _ : state) application.Dispatcher.LoadAllFromFile(binary.FileName());
  state.counters["qkb_bytes"] = static_cast<double>(std::filesystem::file_size(binary.Name));
  SetBytes(state, text);
}

BENCHMARK(BM_StoreParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherLoadOneParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainersLoadEachParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DispatcherSaveAll)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherSaveAllBinary)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherLoadBinary)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
