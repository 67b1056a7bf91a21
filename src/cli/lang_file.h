// qklang's input language file, QKL or QKB, read once however many of its
// owners are loaded from it: a whole file of thousands of owners costs one
// read, not one per owner. Errors name the file (lang_input.h).
#pragma once

#include "langfiles/sharedqkbfile.h"
#include "langfiles/sharedqklfile.h"
#include "runtime/qkcomp.h"

#include <memory>
#include <optional>
#include <vector>

namespace qk {

class TLangFile {
public:
  // Reads the file; it is the file of the whole-file load under way while
  // this object lives, so make one at a time.
  explicit TLangFile(const String& fileName);

  // A QKB file's owners in record order, a repeated one once; a QKL file's:
  // the distinct owner class names of the keys of every list section and of
  // Extended, in the order first met.
  const std::vector<String>& Owners() const { return FOwners; }

  // A fresh container holding everything of the owner: every list replaced
  // by the file's, the extended items with the type kinds the file names.
  std::unique_ptr<TqkLang> LoadOwner(const String& owner) const;

  // EInputError naming the file's owners unless the owner is one of them,
  // letter for letter: a misspelt owner would load as an empty container
  // (a QKL file's keys in another letter case, as part of one), and a
  // script take what is printed for the owner's entries.
  void CheckOwner(const String& owner) const;

private:
  String FFileName;
  std::optional<TSharedQKBFileScope> FBinary;
  std::optional<TSharedQklFileScope> FText;
  std::vector<String> FOwners;
};

}  // namespace qk
