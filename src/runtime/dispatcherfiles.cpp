// The dispatcher's language files: every linked container loaded from or
// saved into one file, and the languages it takes from them.
#include "langfiles/qkbfile.h"
#include "langfiles/qkldocument.h"
#include "langfiles/sharedqkbfile.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/sysutils.h"
#include "platform/streams/stream.h"
#include "runtime/dontchange_p.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkbfilemanager.h"
#include "runtime/qkcomp.h"

namespace qk {

bool TqkLangDispatcher::LoadOnLinking(TqkCustomLang* container) {
  String fileName = FFileName;
  if (!FileExists(fileName)) fileName = ExpandFileName(fileName);
  if (fileName.empty() || !FileExists(fileName)) return false;
  container->SetActiveLanguageForLoading(FActiveLanguage);
  if (IsQKBFileName(fileName)) {
    if (!FQKBManager) FQKBManager = std::make_unique<TQKBFileManager>();
    container->LoadAllFromBinaryFile(fileName);
  } else {
    container->LoadAllFromFile(fileName, true);
  }
  FLangNames->Assign(container->LangNames());
  FNumOfLanguages = container->NumOfLanguages();
  return true;
}

namespace {

// After every container was loaded: the dispatcher takes the first one's languages.
void TakeLanguagesOfFirst(TqkLangDispatcher& dispatcher) {
  if (dispatcher.QkLangsCount() == 0) return;
  TqkCustomLang* first = dispatcher.QkLangs(0);
  dispatcher.SetLangNames(first->LangNames());
  dispatcher.SetNumOfLanguages(first->NumOfLanguages());
}

}  // namespace

void TqkLangDispatcher::LoadAllFromFile(const String& fileName) {
  if (IsQKBFileName(fileName)) {
    // One read for every container: each takes its record from the slot.
    TSharedQKBFileScope shared([&] { return ReadSharedQKBFile(fileName); });
    for (TqkCustomLang* container : FQKComponents) container->LoadAllFromBinaryFile(fileName);
  } else {
    {
      // One parse for every container: each list reader takes the file from the slot.
      TSharedQklFileScope shared([&] { return TQklDocument::FromBytes(ReadFileBytes(fileName)); });
      // A container without character sets of its own decodes with another
      // one's: every container has its CharSets before any texts are decoded.
      for (TqkCustomLang* container : FQKComponents) {
        TDontChangeScope dontChange(*container);
        container->LoadFromStream(stCharSets, nullptr, true);
      }
      for (TqkCustomLang* container : FQKComponents) container->LoadAllFromStream(nullptr, true, true);
    }
    for (TqkCustomLang* container : FQKComponents) {
      container->ExcludeProperties();
      container->ChangeLanguage();
    }
  }
  TakeLanguagesOfFirst(*this);
  for (TqkCustomLang* container : FQKComponents) container->Loaded();
}

void TqkLangDispatcher::LoadAllFromBinaryStream(TStream& stream) {
  for (TqkCustomLang* container : FQKComponents) container->LoadAllFromBinaryStream(stream);
  TakeLanguagesOfFirst(*this);
}

void TqkLangDispatcher::SaveAllToFile(const String& fileName, StringView delimiter) {
  TqkCustomLang::SaveContainersToFile(FQKComponents, fileName, delimiter);
}

void TqkLangDispatcher::SaveAllToBinaryFile(const String& fileName) {
  TqkCustomLang::SaveContainersToBinaryFile(FQKComponents, fileName);
}

}  // namespace qk
