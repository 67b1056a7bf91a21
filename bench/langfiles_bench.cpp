// A dispatcher with 50 containers and one QKL file of about 1, 10 or 100 MB
// (argument: megabytes; langfile_shapes.h), each container with its own
// form's keys in every list section: loading all of them from one parse of
// the file, loading each container from the file by itself (50 parses),
// saving all of them into one file; beside them, as yardsticks, the INI
// reader of libinih parsing the same file (every key handed to a handler
// that counts it) and the in-memory INI store's own parse. Goals: the
// store's parse as many MB/s at 100 MB as at 1 MB (within 10 %), the
// dispatcher's load at most 1.5 times libinih's parse, saving no slower
// than loading. The same file in UTF-8, loaded and saved. The same state
// saved into and loaded from a QKB binary file, one record per container.
#include "langfile_shapes.h"
#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "platform/streams/stream.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <benchmark/benchmark.h>
#include <ini.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qk;

struct TScratch {
  explicit TScratch(int megabytes, bool utf8 = false)
      : Name((std::filesystem::temp_directory_path() /
              ("qk_langfiles_bench_" + std::to_string(::getpid()) + "_" + std::to_string(megabytes) + ".qkl"))
                 .string()) {
    bench::WriteFormsFile(Name, megabytes, utf8);
  }
  ~TScratch() { std::filesystem::remove(Name); }
  String FileName() const { return Utf8ToString(Name); }
  std::string Name;
};

struct TApplication {
  TApplication() {
    for (int c = 0; c < bench::kFormCount; ++c) {
      auto lang = std::make_unique<TqkLang>(nullptr);
      lang->OwnerClassName4Loading = Utf8ToString(bench::FormOwner(c));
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

int CountKey(void* user, const char*, const char*, const char*) {
  ++*static_cast<long*>(user);
  return 1;
}

void BM_InihParse(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)));
  long keys = 0;
  for (auto _ : state) {
    keys = 0;
    if (ini_parse(file.Name.c_str(), CountKey, &keys) != 0) state.SkipWithError("inih failed");
    benchmark::DoNotOptimize(keys);
  }
  SetBytes(state, file);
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

// The same file in UTF-8, as containers that store UTF-8 write it.
void BM_DispatcherLoadOneParseUtf8(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)), true);
  TApplication application;
  for (auto _ : state) application.Dispatcher.LoadAllFromFile(file.FileName());
  SetBytes(state, file);
}

void BM_DispatcherSaveAllUtf8(benchmark::State& state) {
  const TScratch file(static_cast<int>(state.range(0)), true);
  TApplication application;
  application.Dispatcher.LoadAllFromFile(file.FileName());
  for (auto _ : state) application.Dispatcher.SaveAllToFile(file.FileName(), u"~!@#");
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

// The rare cases of a save, each of keys many times: the file holds every
// key of the list spelt in other letters (each written anew), as many keys
// of the form's component name (an older file's, each deleted), and the
// list has keys that hold '=' (each a line of its own). Goal: time linear
// in the keys.
void BM_SaveRespeltOldAndSplitKeys(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const auto path = std::filesystem::temp_directory_path() / ("qk_langfiles_rare_" + std::to_string(::getpid()) + ".qkl");
  std::string file = "[Captions]\r\n";
  for (int i = 0; i < keys; ++i) file += "TCOMPONENT.ITEM" + std::to_string(i) + "=old~!@#\r\n";
  for (int i = 0; i < keys; ++i) file += "frmRare.Old" + std::to_string(i) + "=gone~!@#\r\n";
  TComponent owner(nullptr);
  owner.SetName(u"frmRare");
  TqkLang lang(&owner);
  TStringList lines;
  for (int i = 0; i < keys; ++i) lines.Add(u"Item" + Utf8ToString(std::to_string(i)) + (i % 10 ? u"" : u"=x") + u"\x01new\x01");
  lang.Captions()->Assign(&lines);
  const String fileName = Utf8ToString(path.string());
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(path, std::ios::binary) << file;
    state.ResumeTiming();
    lang.SaveAllToFile(fileName, u"~!@#");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * keys);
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

BENCHMARK(BM_InihParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreParse)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherLoadOneParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainersLoadEachParse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DispatcherSaveAll)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherLoadOneParseUtf8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherSaveAllUtf8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRespeltOldAndSplitKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherSaveAllBinary)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatcherLoadBinary)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
