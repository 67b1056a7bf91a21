// Loading a language file of 100 000 keys into the in-memory INI store,
// against the INI reader of inih on the same file. Goal: the store takes at
// most twice inih's time.
//
// Argument 0: the file as the store writes it (sections and keys sorted);
// argument 1: the same lines with the keys of each section shuffled.
#include "langfiles/memini.h"
#include "platform/core/utf.h"

#include <benchmark/benchmark.h>
#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qk;

constexpr int kKeys = 100000;

std::string Padded(int number) {
  std::string digits = std::to_string(number);
  return std::string(6 - digits.size(), '0') + digits;
}

// Two languages per value, the second with Windows-1252 letters.
std::string Value(const std::string& english, int number) {
  return english + " " + std::to_string(number) + "~!@#Deutscher Text f\xFCr Nummer " + std::to_string(number) +
         "~!@#";
}

std::string LanguageFile(bool shuffled) {
  struct Section {
    std::string name;
    std::vector<std::string> lines;
  };
  std::vector<Section> sections(5);
  sections[0].name = "Captions";
  for (int i = 0; i < 30000; ++i)
    sections[0].lines.push_back("TfrmMain.Component" + Padded(i) + ".Caption=" + Value("Caption of component", i));
  sections[1].name = "Hints";
  for (int i = 0; i < 20000; ++i)
    sections[1].lines.push_back("TfrmMain.Component" + Padded(i) + ".Hint=" + Value("Hint for component", i));
  sections[2].name = "Language names - for internal use only!";
  sections[2].lines = {"Language_1=English", "Language_2=German"};
  sections[3].name = "OPTIONS";
  sections[3].lines = {"Delimiter=~!@#", "IsUTF8File=0"};
  sections[4].name = "Strings";
  for (int i = 0; i < kKeys - 50004; ++i)
    sections[4].lines.push_back("TfrmMain.IDS_" + Padded(i) + "=" + Value("Press OK to continue", i));

  std::mt19937 random(42);
  std::string text = "\r\n";
  for (Section& section : sections) {
    if (shuffled) std::shuffle(section.lines.begin(), section.lines.end(), random);
    text += "[" + section.name + "]\r\n";
    for (const std::string& line : section.lines) text += line + "\r\n";
    text += "\r\n";
  }
  return text;
}

// The two files, written once and removed at exit.
class BenchFiles {
public:
  BenchFiles() {
    FFolder = std::filesystem::temp_directory_path() / ("qk_memini_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(FFolder);
    for (const bool shuffled : {false, true})
      std::ofstream(PathOf(shuffled), std::ios::binary) << LanguageFile(shuffled);
  }
  ~BenchFiles() { std::filesystem::remove_all(FFolder); }

  std::string PathOf(bool shuffled) const { return (FFolder / (shuffled ? "shuffled.qkl" : "sorted.qkl")).string(); }

private:
  std::filesystem::path FFolder;
};

const std::string& FileFor(const benchmark::State& state) {
  static const BenchFiles files;
  static const std::string paths[] = {files.PathOf(false), files.PathOf(true)};
  return paths[state.range(0)];
}

void CheckKeys(benchmark::State& state, const TqkMemIniFile& ini) {
  TStringList keys;
  int count = 0;
  for (const StringView section : {u"Captions", u"Hints", u"Strings", u"OPTIONS",
                                   u"Language names - for internal use only!"}) {
    ini.ReadSection(section, keys);
    count += keys.Count();
  }
  if (count != kKeys) state.SkipWithError("the store did not load every key");
}

// The store's file loading: decoding by byte-order mark, then parsing.
void MemIniCreate(benchmark::State& state) {
  const String name = Utf8ToString(FileFor(state));
  for (auto _ : state) {
    TqkMemIniFile ini(name);
    benchmark::DoNotOptimize(ini.ReadString(u"Strings", u"TfrmMain.IDS_001234", u""));
  }
  CheckKeys(state, TqkMemIniFile(name));
}

// The stream loading that language files go through: ANSI, then the flag.
void MemIniLoadFromFile(benchmark::State& state) {
  const String name = Utf8ToString(FileFor(state));
  for (auto _ : state) {
    TqkMemIniFile ini;
    ini.LoadFromFile(name);
    benchmark::DoNotOptimize(ini.ReadString(u"Strings", u"TfrmMain.IDS_001234", u""));
  }
}

int CountKey(void* user, const char*, const char*, const char*) {
  ++*static_cast<long*>(user);
  return 1;
}

// inih's reader alone: every key handed to a handler that counts it.
void InihParse(benchmark::State& state) {
  const std::string& name = FileFor(state);
  long keys = 0;
  for (auto _ : state) {
    keys = 0;
    if (ini_parse(name.c_str(), CountKey, &keys) != 0) state.SkipWithError("inih failed");
    benchmark::DoNotOptimize(keys);
  }
  if (keys != kKeys) state.SkipWithError("inih did not see every key");
}

struct KeyValue {
  std::string section, key, value;
};

int KeepKey(void* user, const char* section, const char* key, const char* value) {
  static_cast<std::vector<KeyValue>*>(user)->push_back({section, key, value});
  return 1;
}

// inih with a handler that keeps what it reads, as a store in memory must.
void InihParseAndKeep(benchmark::State& state) {
  const std::string& name = FileFor(state);
  for (auto _ : state) {
    std::vector<KeyValue> keys;
    if (ini_parse(name.c_str(), KeepKey, &keys) != 0) state.SkipWithError("inih failed");
    benchmark::DoNotOptimize(keys.data());
  }
}

BENCHMARK(MemIniCreate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemIniLoadFromFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InihParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InihParseAndKeep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
