// Writing containers into a QKL file: the file is parsed once, every list
// of every container given is merged into it, and it is rendered once, with
// the same result as saving each list into the file in turn.
#pragma once

#include "langfiles/qkldocument.h"
#include "runtime/qkcomp.h"

#include <memory>
#include <string>
#include <vector>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

// The code page of each language's character set, looked up once per
// pass over a container's lists rather than once per text.
class TLanguageCodePages {
public:
  explicit TLanguageCodePages(TqkCustomLang& lang) : FLang(lang) {}
  int operator()(int language);
  // True when languages 1 to languages share one code page.
  bool SameUpTo(int languages);

private:
  TqkCustomLang& FLang;
  std::vector<int> FCodePages;
  int FSameUpTo = 1;
};

class TQklWriter {
public:
  explicit TQklWriter(std::unique_ptr<TQklDocument> document) : FOwned(std::move(document)), FDocument(FOwned.get()) {}
  // Into a parsed file its owner keeps: it holds the writes afterwards.
  explicit TQklWriter(TQklDocument& document) : FDocument(&document) {}
  // The file as it stands, or an empty one when there is none.
  static TQklWriter ForFile(const String& fileName);

  // The list's entries of the container; its line count, or -1 without such a list.
  int WriteList(TqkCustomLang& lang, TStringsType propType, StringView delimiter);
  void WriteExtended(TqkCustomLang& lang, StringView delimiter);
  // Every list, then the extended translations.
  void WriteAll(TqkCustomLang& lang, StringView delimiter);

  // The file in the encoding of the container written last.
  std::string Render() { return FDocument->Render(); }

private:
  template <class Units>
  class TEntries;

  // The delimiter and the language names, in the container's encoding.
  void WriteLanguages(TqkCustomLang& lang, StringView delimiter);
  // WriteLanguages, and what a list's writer writes of the file's options.
  void WriteListOptions(TqkCustomLang& lang, StringView delimiter);
  // The list's lines or the extended items alone (the container has the list).
  int WriteEntries(TqkCustomLang& lang, TStringsType propType, StringView delimiter);
  void WriteExtendedItems(TqkCustomLang& lang, StringView delimiter);

  std::unique_ptr<TQklDocument> FOwned;
  TQklDocument* FDocument;
};

}  // namespace qk

#pragma GCC visibility pop
