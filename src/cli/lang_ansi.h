// The containers' writer puts '?' in an ANSI language file for every
// character that the code page of a text's language lacks. qklang refuses
// such a write instead, so that a conversion, an extraction or an import
// never drops a translation without a word.
#pragma once

#include "platform/core/string.h"

namespace qk {

class TqkCustomLang;

// Nothing when lang is stored as UTF-8 or its ANSI file would hold every text
// of it; otherwise EInputError naming output and the first text that would
// be lost: its list, owner and key, and its language (a language name, a key
// or an extended item's identifier, all kept in the ANSI code page, too),
// then the way out.
void CheckAnsiFileHolds(TqkCustomLang& lang, const String& output,
                        const String& wayOut = u"write a UTF-8 file (--utf8) instead");

}  // namespace qk
