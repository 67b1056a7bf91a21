#include "cli/lang_file.h"

#include "cli/lang_input.h"
#include "langfiles/qkbfile.h"
#include "platform/streams/stream.h"

#include <unordered_set>

namespace qk {

namespace {

// Names in the order first met, each once.
class TDistinctNames {
public:
  void Add(String name) {
    if (FSeen.insert(name).second) FNames.push_back(std::move(name));
  }
  std::vector<String> Take() { return std::move(FNames); }

private:
  std::unordered_set<String> FSeen;
  std::vector<String> FNames;
};

std::vector<String> OwnersOf(TQklDocument& file) {
  TDistinctNames owners;
  const auto addOwners = [&](StringView section) {
    file.ForEachLine(section, [&](auto fileKey, auto) {
      const String key = file.FromFileText(FileTextOf(fileKey));
      owners.Add(key.substr(0, key.find(u'.')));
    });
  };
  for (int kind = 0; kind < qklsections::ListSectionCount; ++kind) addOwners(qklsections::ListSection(kind));
  addOwners(qklsections::Extended);
  return owners.Take();
}

std::vector<String> OwnersOf(const TQKBHeader& header) {
  TDistinctNames owners;
  for (const TQKBIndexEntry& entry : header.Index) owners.Add(entry.OwnerClassName);
  return owners.Take();
}

}  // namespace

TLangFile::TLangFile(const String& fileName) : FFileName(fileName) {
  ReadingInput(fileName, [&] {
    if (IsQKBFileName(fileName)) {
      FBinary.emplace([&] { return ReadSharedQKBFile(fileName); });
      FOwners = OwnersOf(SharedQKBFile(fileName)->Header);
    } else {
      FText.emplace([&] { return TQklDocument::FromBytes(ReadFileBytes(fileName)); });
      FOwners = OwnersOf(*SharedQklFile());
    }
  });
}

// A QKL file's character sets are read first, so that an ANSI file's texts
// are decoded with their languages' code pages.
std::unique_ptr<TqkLang> TLangFile::LoadOwner(const String& owner) const {
  return ReadingInput(FFileName, [&] {
    auto lang = std::make_unique<TqkLang>(nullptr);
    lang->OwnerClassName4Loading = owner;
    if (FBinary) {
      lang->LoadAllFromBinaryFile(FFileName);
    } else {
      lang->LoadFromStream(stCharSets, nullptr, true);
      lang->LoadAllFromStream(nullptr, true, false);
    }
    return lang;
  });
}

}  // namespace qk
