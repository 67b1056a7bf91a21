// A language of a language file as a PO catalogue for translators: one
// message per entry whose source text is not empty, its context naming the
// entry (fileentries.h), msgid the source language's text, msgstr the
// language's own; an ID's plural forms one plural message (filemessages.h),
// msgid and msgid_plural the source's singular and plural, msgstr[k] the
// language's forms in the order of gettext's formula for the language, which
// the header's Plural-Forms gives. Texts carry real line breaks: a CR LF of
// the file is a line feed in the catalogue, as PO editors and msgfmt expect.
#pragma once

#include "translators/pofile.h"

#include <string>

namespace qk {

class TLanguageFile;

struct TPoExportOptions {
  int Language = 0;      // the translation's language (from 1); 0: none, for a template
  int Source = 1;        // the language the messages are written in
  bool Template = false; // every msgstr empty
  std::string Project;   // Project-Id-Version
  std::string Generator; // X-Generator
};

// Header fields of this system's own: the QKL names of the translation's and
// the source's language, by which po-import checks and names languages.
inline constexpr const char* QklLanguageField = "X-Qkl-Language";
inline constexpr const char* QklSourceLanguageField = "X-Qkl-Source-Language";

// A text of the file as a catalogue holds it: UTF-8, CR LF as LF.
std::string CatalogText(StringView text);

// ELanguageError for a language or source outside the file's.
TPoCatalog ExportPoCatalog(const TLanguageFile& file, const TPoExportOptions& options);

}  // namespace qk
