// Memory of loading a QKL file: how far the process's resident memory rises
// above what it held before the load (its peak), and what the loaded state
// keeps once the load is over, both against the file's size and per key.
// Each load runs in a child process of its own, so that no peak of one
// hides another's.
//
// Files (langfile_shapes.h): "strings" 1 000 000 string IDs of one owner
// (about 36 MB), "forms" 200 MB of 50 forms' keys in three languages,
// "utf8" the same forms in a UTF-8 file.
// Loads: "store" the in-memory INI store of the file; "container" one
// container loading every list of the first owner; "dispatcher" a dispatcher
// loading a container per owner. Goal: a container's or a dispatcher's
// peak at most three times the file.
//
// Usage: langfiles_memory [strings|forms|utf8 ...]; "small" runs every shape
// at a hundredth of its size.
#include "langfile_shapes.h"
#include "process_memory.h"
#include "langfiles/memini.h"
#include "platform/core/utf.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qk;
using bench::StatusKiB;

struct TShape {
  std::string Name;
  std::vector<std::string> Owners;
  long Keys;
  std::string Path;
};

TShape MakeShape(const std::string& name, int divisor, const std::filesystem::path& folder) {
  TShape shape{name, {}, 0, (folder / (name + ".qkl")).string()};
  if (name == "strings") {
    shape.Keys = 1000000 / divisor;
    shape.Owners = {bench::kStringsOwner};
    bench::WriteStringsFile(shape.Path, static_cast<int>(shape.Keys));
  } else {
    bench::WriteFormsFile(shape.Path, 200 / divisor, name == "utf8");
    for (int form = 0; form < bench::kFormCount; ++form) shape.Owners.push_back(bench::FormOwner(form));
    std::ifstream file(shape.Path);
    std::string line;
    while (std::getline(file, line)) shape.Keys += line.starts_with("TfrmForm") ? 1 : 0;
  }
  return shape;
}

// Containers without a form, one per owner, linked to a dispatcher.
struct TApplication {
  explicit TApplication(const std::vector<std::string>& owners) {
    for (const std::string& owner : owners) {
      auto lang = std::make_unique<TqkLang>(nullptr);
      lang->OwnerClassName4Loading = Utf8ToString(owner);
      Dispatcher.RegisterContainer(lang.get());
      Containers.push_back(std::move(lang));
    }
  }
  std::vector<std::unique_ptr<TqkLang>> Containers;
  TqkLangDispatcher Dispatcher{nullptr};
};

// Runs one load in a child; the child prints its line of the table. False
// when the child failed.
bool Measure(const TShape& shape, const std::string& load) {
  const bool measured = bench::RunInChild([&] {
    const String fileName = Utf8ToString(shape.Path);
    const long before = StatusKiB("VmRSS");
    long held = 0;
    if (load == "store") {
      const TqkMemIniFile store(fileName);
      held = StatusKiB("VmRSS");
    } else {
      TApplication application(load == "container" ? std::vector<std::string>{shape.Owners.front()} : shape.Owners);
      if (load == "container")
        application.Containers.front()->LoadAllFromFile(fileName, true);
      else
        application.Dispatcher.LoadAllFromFile(fileName);
      held = StatusKiB("VmRSS");
    }
    const long peak = StatusKiB("VmHWM") - before;
    held -= before;
    const double fileMiB = static_cast<double>(std::filesystem::file_size(shape.Path)) / (1 << 20);
    std::printf("%-8s %-10s %9.1f %9ld %9.1f %6.2f %9.1f %6.2f %8.0f\n", shape.Name.c_str(), load.c_str(), fileMiB,
                shape.Keys, peak / 1024.0, peak / 1024.0 / fileMiB, held / 1024.0, held / 1024.0 / fileMiB,
                peak * 1024.0 / static_cast<double>(shape.Keys));
  });
  if (!measured) std::printf("%-8s %-10s failed\n", shape.Name.c_str(), load.c_str());
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> shapes;
  int divisor = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "small")
      divisor = 100;
    else
      shapes.push_back(arg);
  }
  if (shapes.empty()) shapes = {"strings", "forms", "utf8"};
  bool failed = false;
  const auto folder = std::filesystem::temp_directory_path() / ("qk_langfiles_memory_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::printf("%-8s %-10s %9s %9s %9s %6s %9s %6s %8s\n", "file", "load", "file MiB", "keys", "peak MiB", "×file",
              "held MiB", "×file", "peak B/key");
  for (const std::string& name : shapes) {
    if (name != "strings" && name != "forms" && name != "utf8") {
      std::fprintf(stderr, "langfiles_memory: unknown file shape %s\n", name.c_str());
      return 2;
    }
    const TShape shape = MakeShape(name, divisor, folder);
    for (const char* load : {"store", "container", "dispatcher"}) failed = !Measure(shape, load) || failed;
    std::filesystem::remove(shape.Path);
  }
  std::filesystem::remove_all(folder);
  return failed ? 1 : 0;
}
