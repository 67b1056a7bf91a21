// The container's QKB binary language files: its whole state as one record
// of a file that holds one record per owner form class.
#include "langfiles/qkbfile.h"
#include "platform/core/ansistrings.h"
#include "platform/streams/stream.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qkcomp.h"

namespace qk {

void TqkCustomLang::SaveAllToBinaryFile(const String& fileName) {
  TqkCustomLang* self = this;
  SaveContainersToBinaryFile({&self, 1}, fileName);
}

void TqkCustomLang::SaveContainersToBinaryFile(std::span<TqkCustomLang* const> containers, const String& fileName) {
  // The file's other records stay.
  const auto manager = TQKBFileManager::CreateByName(fileName);
  manager->AddAll(containers);
  manager->SaveToFile(fileName);
}

void TqkCustomLang::LoadAllFromBinaryFile(const String& fileName) {
  const String owner = FileOwnerKey();
  if (owner.empty()) return;
  TQKBFileManager* shared = FLangDispatcher ? FLangDispatcher->QKBManager() : nullptr;
  // File names differ in letter case here as files do.
  if (shared && FLangDispatcher->FileName() == fileName) {
    shared->LoadFromFile(*this, owner, fileName);
  } else {
    TQKBFileManager().LoadFromFile(*this, owner, fileName);
  }
  UpdateStrCollections();
  ChangeLanguage();
}

void TqkCustomLang::LoadAllFromBinaryStream(TStream& stream) {
  const String owner = FileOwnerKey();
  if (owner.empty()) return;
  TQKBFileManager().LoadFromStream(*this, owner, stream);
  UpdateStrCollections();
  ChangeLanguage();
}

void TqkCustomLang::LoadPropFromBinaryFile(TStringsType propType, const String& fileName) {
  TQKBFileManager().LoadPropFromFile(propType, fileName, *this, FileOwnerKey());
  if (propType == stStrings) UpdateStrCollections();
}

}  // namespace qk
