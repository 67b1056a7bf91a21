// A fresh folder for one test, removed with everything in it afterwards, and
// small helpers to put bytes into files and read them back.
#pragma once

#include "platform/core/string.h"
#include "platform/core/utf.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace qk::test {

// How many entries a folder holds (a writer must leave no temporary file).
inline size_t EntriesIn(const std::filesystem::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

// The permission bits of a file.
inline mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st;
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class TempDir {
public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qktest-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path Path(const std::string& name) const { return FPath / name; }
  // The path of a file in the folder as the platform's file name.
  String FileName(const std::string& name) const { return Utf8ToString((FPath / name).string()); }

private:
  std::filesystem::path FPath;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace qk::test
