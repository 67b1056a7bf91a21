// Memory of the QKL export of a recovery map: how far the process's resident
// memory rises above what it held with the map before the export (its peak),
// against the size of the file written and per key. Each export runs in a
// child process of its own, so that no peak of one hides another's.
//
// The map holds 1 000 000 string IDs with texts like the recovery benchmark's
// (about 44 MB of QKL file). Exports: "new" into a file that does not exist,
// "again" the same map into the file the first wrote (every key replaced by
// the same text), "changed" a map of other texts into it (every value
// rewritten), each as ANSI and as UTF-8; "cases" into a new file again, every
// tenth ID found a second time in small letters (one key of the file, its
// line made from both texts). Goal: a peak at most twice the file.
//
// Usage: qklexport_memory [small]; "small" exports a hundredth of the keys.
#include "platform/core/utf.h"
#include "process_memory.h"
#include "recover/qkl_export.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace qk;
using bench::StatusKiB;

class TIgnoredSettings : public StoredSettings {
public:
  void SetStoredValue(const String&, const String&) override {}
};

const char* const kWords[] = {"Open", "file", "Größe", "save", "Änderung", "print", "report"};

TRecoveryMap MakeMap(int keys, int textsFrom, bool smallLettersToo) {
  TRecoveryMap map;
  for (int i = 0; i < keys; ++i) {
    const int n = i + textsFrom;
    const String text =
        Utf8ToString(std::string(kWords[n % 7]) + " " + kWords[(n / 7) % 7] + " " + std::to_string(n));
    map.Store(Utf8ToString("IDS_" + std::to_string(i)), text);
    if (smallLettersToo && i % 10 == 0) map.Store(Utf8ToString("ids_" + std::to_string(i)), text + u" again");
  }
  return map;
}

TQklExportOptions Options(const std::string& path, bool utf8) {
  return {Utf8ToString(path), u"TfrmMain", u"Deutsch", u"~!@#", utf8 ? u"True" : u"False"};
}

// Runs one export in a child, which prints its line of the table. False when
// the child failed.
bool Measure(const std::string& path, const std::string& kind, bool utf8, int keys) {
  const bool measured = bench::RunInChild([&] {
    const TRecoveryMap map = MakeMap(keys, kind == "changed" ? 3 : 0, kind == "cases");
    TIgnoredSettings settings;
    // The peak so far is the map's: the export's own is counted from the memory held now.
    bench::ResetPeakMemory();
    const long before = StatusKiB("VmRSS");
    try {
      CreateQklFile(Options(path, utf8), map, settings, RecoveryMessages());
    } catch (const Exception& e) {
      std::fprintf(stderr, "%s\n", StringToUtf8(e.Message()).c_str());
      ::_exit(1);
    }
    const long added = StatusKiB("VmHWM") - before;
    const double fileMiB = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    std::printf("%-8s %-6s %9.1f %9d %9.1f %9.1f %6.2f %8.0f\n", kind.c_str(), utf8 ? "UTF-8" : "ANSI", fileMiB,
                keys, before / 1024.0, added / 1024.0, added / 1024.0 / fileMiB, added * 1024.0 / keys);
  });
  if (!measured) std::printf("%-8s %-6s failed\n", kind.c_str(), utf8 ? "UTF-8" : "ANSI");
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 && std::string(argv[1]) == "small" ? 10000 : 1000000;
  const auto folder = std::filesystem::temp_directory_path() / ("qk_qklexport_memory_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::printf("%-8s %-6s %9s %9s %9s %9s %6s %8s\n", "export", "as", "file MiB", "keys", "map MiB", "peak MiB",
              "×file", "B/key");
  bool failed = false;
  for (const bool utf8 : {false, true}) {
    const std::string path = (folder / (utf8 ? "utf8.qkl" : "ansi.qkl")).string();
    for (const char* kind : {"new", "again", "changed", "cases"}) {
      if (std::string(kind) == "cases") std::filesystem::remove(path);
      failed = !Measure(path, kind, utf8, keys) || failed;
    }
  }
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
