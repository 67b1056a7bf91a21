// What a QKL file that qklang writes can hold. The containers' writer puts
// '?' in an ANSI file for every character that the code page of a text's
// language lacks, and writes a text that holds the delimiter as it is, to be
// split in two when it is read. qklang refuses such a write instead, so that
// a conversion, an extraction or an import never drops a translation without
// a word.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TqkCustomLang;

// Nothing when the file written with the delimiter would give back every
// text of lang; otherwise EInputError naming output and the first text that
// would be lost (its list, owner and key, and its language), then the way
// out. In an ANSI file a language name, a key, an extended item's identifier
// and the delimiter are in the ANSI code page, too. An empty delimiter: the
// file's own, which no text read from it holds.
void CheckQklFileHolds(TqkCustomLang& lang, const String& output, StringView delimiter,
                       const String& wayOut = u"write a UTF-8 file (--utf8) instead");

}  // namespace qk
