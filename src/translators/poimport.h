// A translator's PO catalogue taken back into one language of a language
// file: each message finds its entry by its context (filemessages.h) and its
// msgstr becomes the entry's text; a plural message's msgstr[k] become the
// texts of the forms, each the category that form stands for by the
// catalogue's Plural-Forms (gettext's formula for the language where it has
// none) and the language's rules. A form the file lacks is added. Only what a translator settled is taken:
// fuzzy and obsolete messages are counted and left, a message for an entry
// the file lacks is reported, and a message whose msgid is no longer the
// entry's source text is stale. Nothing changes unless every text taken can
// be stored in the file as it stands.
#pragma once

#include "translators/pofile.h"

#include <optional>
#include <vector>

namespace qk {

class TLanguageFile;

struct TPoImportOptions {
  int Language = 0;  // from 1; one past the file's languages adds one
  // The language the msgids are compared with; none: the catalogue's
  // X-Qkl-Source-Language where the file has a language of that name, else 1.
  std::optional<int> Source;
  bool AcceptStale = false;  // take stale messages too
};

struct TPoImportReport {
  int Source = 1;
  String LanguageName;
  bool LanguageAdded = false;
  int Changed = 0;       // texts that differed and were written
  int Unchanged = 0;     // texts the file held already
  int Untranslated = 0;  // empty msgstr, whatever its context: the file's text stays
  int Fuzzy = 0;
  int Obsolete = 0;
  std::vector<String> Unknown;  // contexts the file lacks (a message without one: its msgid)
  std::vector<String> Stale;    // taken only with AcceptStale
  // A plural message for a plain entry, or a plain message for an ID's plural forms.
  std::vector<String> WrongKind;
  std::vector<String> Repeated; // a context an earlier message of the catalogue had: the first one counts
  bool ChangesFile() const { return Changed > 0 || LanguageAdded; }
};

// The catalogue's translations into the file's containers (nothing saved).
// fileName names the catalogue in messages. ELanguageError for a language
// outside the file's or one past them; EPoError, before anything changes,
// when the catalogue names another language than the file's language, or
// names none for a language to be added, when texts cannot be stored (each
// named by its context) or when its Plural-Forms does not fit the language
// and it has plural messages.
TPoImportReport ImportPoCatalog(TLanguageFile& file, const TPoCatalog& catalog, const String& fileName,
                                const TPoImportOptions& options);

}  // namespace qk
