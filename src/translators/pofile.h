// PO files, the translators' format, read and written through the gettext
// library's own PO API (libgettextpo), never by hand: what translators'
// editors, msgmerge and msgfmt accept is what the library accepts and writes.
// Texts stay UTF-8 here; mapping them to a language file's entries is the
// business of poexport.h and poimport.h.
#pragma once

#include "platform/core/exceptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qk {

// A PO file that cannot be read or written: its message names the file and,
// where the library said, the line and column of each problem.
class EPoError : public Exception {
public:
  using Exception::Exception;
};

struct TPoMessage {
  std::optional<std::string> Context;     // msgctxt; none for a message without one
  std::string Id;                         // msgid
  std::optional<std::string> IdPlural;    // msgid_plural of a plural message
  // msgstr, or msgstr[0], msgstr[1], ... of a plural message; an empty
  // text is an untranslated one.
  std::vector<std::string> Translations;
  std::string ExtractedComments;          // "#." lines, each ended by a line break
  bool Fuzzy = false;
  bool Obsolete = false;                  // "#~": kept by msgmerge, no longer in the template
};

struct TPoCatalog {
  // The header entry's text: "Field: value" lines, each ended by a line break.
  std::string Header;
  // Every message of the default domain but the header, in file order.
  std::vector<TPoMessage> Messages;
  // What the library warned about while reading.
  std::vector<std::string> Warnings;
};

// A header field's value, or none when the header lacks the field.
std::optional<std::string> PoHeaderField(const std::string& header, const char* field);

// A PO file's bytes, named fileName in messages. EPoError when the library
// finds an error in it, when its charset is not UTF-8 (for a file with bytes
// outside ASCII) or when a text is not valid UTF-8.
TPoCatalog ReadPoCatalog(std::string_view bytes, const String& fileName);

// The catalogue as the library writes a PO file, header first; the header's
// Content-Type says UTF-8, which the texts are. EPoError when the library
// refuses it.
std::string WritePoCatalog(const TPoCatalog& catalog);

}  // namespace qk
