// How far each language of a language file is translated, per owner: the
// figures behind `qklang stats`, and the gate a build script asks for. The
// entries counted are the messages a PO export writes: every entry whose
// source text is not empty, an ID's plural forms as one, translated only
// when every form the language's PO files carry has a text.
#pragma once

#include "platform/core/string.h"

#include <vector>

namespace qk {

class TLanguageFile;

struct TLanguageCoverage {
  int Entries = 0;
  int Translated = 0;
  int Untranslated = 0;
  int Identical = 0;  // translated with the source's text; 0 for the source itself
  std::vector<String> UntranslatedEntries;  // their contexts, in file order
};

// A line or extended item whose number of texts is not the owner's number
// of languages: fewer is an older line, more a text that held the delimiter
// and was split into several languages.
struct TMismatchedEntry {
  String Context;
  int Texts;
  int Languages;
};

struct TOwnerCoverage {
  String Owner;
  std::vector<TLanguageCoverage> Languages;  // language n at n - 1
  std::vector<TMismatchedEntry> Mismatched;
};

struct TFileCoverage {
  int Source = 1;
  std::vector<String> LanguageNames;  // the file's languages
  std::vector<TOwnerCoverage> Owners;
  std::vector<TLanguageCoverage> Total;  // every owner's together
};

// ELanguageError for a source outside the file's languages.
TFileCoverage MeasureCoverage(const TLanguageFile& file, int source);

}  // namespace qk
