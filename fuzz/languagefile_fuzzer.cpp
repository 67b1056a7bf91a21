// Language files as qklang and the translators' commands read them, on random
// bytes (a QKL file, or a QKB file when the first byte is odd): opening,
// listing, loading owners one by one and all at once give a result or an
// error of ours, and leave no file lent to the shared slots. A file whose
// owners all load is saved, and the saved file opens with the same languages
// (and, a QKB file, the same records).
#include "langfiles/sharedqkbfile.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/exceptions.h"
#include "platform/core/utf.h"
#include "translators/languagefile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace qk;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckNothingLent() { Check(SharedQklFile() == nullptr && TSharedQKBFileScope::Current() == nullptr); }

// A folder of this process's own for the file and what is saved.
struct TScratch {
  TScratch() {
    Folder = std::filesystem::temp_directory_path() / ("qklang-languagefile-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
  }
  ~TScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  String Name(const std::string& file) const { return Utf8ToString((Folder / file).string()); }

  std::filesystem::path Folder;
};

const TScratch& Scratch() {
  static const TScratch scratch;
  return scratch;
}

void Read(const String& fileName, const String& savedName) {
  std::unique_ptr<TLanguageFile> file;
  try {
    file = TLanguageFile::Open(fileName);
  } catch (const Exception&) {
    CheckNothingLent();
    return;
  }
  CheckNothingLent();
  const std::vector<String>& owners = file->DistinctOwners();
  Check(static_cast<int>(owners.size()) <= file->OwnerCount());
  // A few owners fresh, each from the one read.
  for (std::size_t i = 0; i < std::min<std::size_t>(owners.size(), 4); ++i) {
    try {
      file->LoadOwner(owners[i]);
    } catch (const Exception&) {
    }
    CheckNothingLent();
  }
  try {
    file->LoadEveryOwner();
  } catch (const Exception&) {
    CheckNothingLent();
    return;
  }
  CheckNothingLent();
  for (int owner = 0; owner < file->OwnerCount(); ++owner) Check(&file->Container(owner) == &file->Container(owner));
  const int languages = file->LanguageCount();
  file->Save(savedName);
  const auto saved = TLanguageFile::Open(savedName);
  Check(saved->LanguageCount() == languages);
  if (file->IsQKB()) Check(saved->OwnerCount() == file->OwnerCount());
  CheckNothingLent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool binary = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string name = binary ? "app.qkb" : "app.qkl";
  std::ofstream(Scratch().Folder / name, std::ios::binary | std::ios::trunc) << bytes;
  Read(Scratch().Name(name), Scratch().Name(binary ? "saved.qkb" : "saved.qkl"));
  return 0;
}
