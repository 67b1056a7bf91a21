/*
 * Reads a QKL or QKB language file once, in the constructor, and serves its owners from that one
 * reading. The file name decides which of the two shared scopes is filled, and that scope must
 * stay alive for the later loads.
 */
#include "cli/lang_file.h"

#include "cli/lang_input.h"
#include "langfiles/qkbfile.h"
#include "platform/streams/stream.h"
#include "translators/languagefile.h"

#include <algorithm>

namespace qk {

TLangFile::TLangFile(const String& fileName) : FFileName(fileName) {
  ReadingInput(fileName, [&] {
    if (IsQKBFileName(fileName)) {
      FBinary.emplace([&] { return ReadSharedQKBFile(fileName); });
      FOwners = QkbFileOwners(SharedQKBFile(fileName)->Header);
    } else {
      FText.emplace([&] { return TQklDocument::FromBytes(ReadFileBytes(fileName)); });
      FOwners = QklFileOwners(*SharedQklFile());
    }
  });
}

std::unique_ptr<TqkLang> TLangFile::LoadOwner(const String& owner) const {
  return ReadingInput(FFileName, [&] {
    // The QKL loader takes no file name: it works on the document the constructor shared. The QKB
    // branch names the file again and needs the owner set before it loads.
    if (!FBinary) return LoadQklFileOwner(owner);
    auto lang = std::make_unique<TqkLang>(nullptr);
    lang->OwnerClassName4Loading = owner;
    lang->LoadAllFromBinaryFile(FFileName);
    return lang;
  });
}

void TLangFile::CheckOwner(const String& owner) const {
  if (std::find(FOwners.begin(), FOwners.end(), owner) != FOwners.end()) return;
  String owners;
  for (const String& held : FOwners) owners += (owners.empty() ? u"" : u", ") + held;
  throw EInputError(FFileName, u"no owner " + owner + (owners.empty() ? u" (it holds none)" : u" (it holds " + owners + u")"));
}

}  // namespace qk
