// The QKL export of a recovery map of 100 000 string IDs: into a new file,
// and again into the file that the first export wrote (every key replaced in
// place, every name looked up in the sections and keys already there).
// Argument: 0 exports as ANSI, 1 as UTF-8; the file written as the other
// one is written again throughout on the first export into it.
#include "platform/core/utf.h"
#include "recover/qkl_export.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace qk;

constexpr int kIds = 100000;

class TIgnoredSettings : public StoredSettings {
public:
  void SetStoredValue(const String&, const String&) override {}
};

const TRecoveryMap& Results() {
  static const TRecoveryMap map = [] {
    TRecoveryMap results;
    for (int i = 0; i < kIds; ++i)
      results.Store(u"IDS_" + Utf8ToString(std::to_string(i)), u"Größe des Fensters Nummer " + Utf8ToString(std::to_string(i)));
    return results;
  }();
  return map;
}

class TBenchFolder {
public:
  TBenchFolder() : FPath(std::filesystem::temp_directory_path() / ("qk_qklexport_bench_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(FPath);
  }
  ~TBenchFolder() { std::filesystem::remove_all(FPath); }
  String FileName(const std::string& name) const { return Utf8ToString((FPath / name).string()); }

private:
  std::filesystem::path FPath;
};

TQklExportOptions Options(const String& fileName, const benchmark::State& state) {
  return {fileName, u"TfrmMain", u"Deutsch", u"~!@#", state.range(0) ? u"True" : u"False"};
}

void QklExportNewFile(benchmark::State& state) {
  static const TBenchFolder folder;
  const String name = folder.FileName("new.qkl");
  TIgnoredSettings settings;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(StringToUtf8(name));
    state.ResumeTiming();
    CreateQklFile(Options(name, state), Results(), settings, RecoveryMessages());
  }
}

void QklExportIntoExistingFile(benchmark::State& state) {
  static const TBenchFolder folder;
  const String name = folder.FileName("existing.qkl");
  TIgnoredSettings settings;
  CreateQklFile(Options(name, state), Results(), settings, RecoveryMessages());
  for (auto _ : state) CreateQklFile(Options(name, state), Results(), settings, RecoveryMessages());
}

}  // namespace

BENCHMARK(QklExportNewFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(QklExportIntoExistingFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
