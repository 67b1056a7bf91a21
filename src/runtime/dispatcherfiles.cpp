// The dispatcher's language files: every linked container loaded from or
// saved into one file, and the languages it takes from them.
#include "langfiles/qkldocument.h"
#include "langfiles/sharedqklfile.h"
#include "platform/core/sysutils.h"
#include "platform/streams/atomicfile.h"
#include "platform/streams/stream.h"
#include "runtime/langdispatcher.h"
#include "runtime/qkcomp.h"
#include "runtime/qklwriter_p.h"

namespace qk {

bool TqkLangDispatcher::LoadOnLinking(TqkCustomLang* container) {
  String fileName = FFileName;
  if (!FileExists(fileName)) fileName = ExpandFileName(fileName);
  if (fileName.empty() || !FileExists(fileName)) return false;
  container->SetActiveLanguageForLoading(FActiveLanguage);
  container->LoadAllFromFile(fileName, true);
  FLangNames->Assign(container->LangNames());
  FNumOfLanguages = container->NumOfLanguages();
  return true;
}

void TqkLangDispatcher::LoadAllFromFile(const String& fileName) {
  {
    // One parse for every container: each list reader takes the file from the slot.
    TSharedQklFileScope shared([&] { return TQklDocument::FromBytes(ReadFileBytes(fileName)); });
    for (TqkCustomLang* container : FQKComponents) container->LoadAllFromStream(nullptr, true, true);
  }
  for (TqkCustomLang* container : FQKComponents) {
    container->ExcludeProperties();
    container->ChangeLanguage();
  }
  if (!FQKComponents.empty()) {
    TqkCustomLang* first = FQKComponents.front();
    SetLangNames(first->LangNames());
    SetNumOfLanguages(first->NumOfLanguages());
  }
  for (TqkCustomLang* container : FQKComponents) container->Loaded();
}

void TqkLangDispatcher::SaveAllToFile(const String& fileName, StringView delimiter) {
  // Each container merges into what the ones before it wrote; the file is
  // read and written once.
  TQklWriter writer = TQklWriter::ForFile(fileName);
  for (TqkCustomLang* container : FQKComponents) writer.WriteAll(*container, delimiter);
  WriteFileAtomically(fileName, writer.Render());
}

}  // namespace qk
