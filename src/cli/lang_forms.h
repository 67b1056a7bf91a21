// qklang's jobs on form resources: the translations embedded in every
// container of a form taken out into a language file, and put back in.
// Only the containers of a resource come to life; every other component,
// whatever its class, is carried over as its bytes.
#pragma once

#include "cli/lang_args.h"

#include <functional>
#include <string>

namespace qk {

class TqkCustomLang;

// Every container of a form resource in the binary format read, given to
// load (its OwnerClassName4Loading set to its form's or frame's class), and
// written back: only TranslationData, LangNames, NumOfLanguages and
// StoreAsUTF8 change, and only where load changed them. EReadError for a
// malformed resource.
std::string EmbedIntoForm(const std::string& binary, const std::function<void(TqkCustomLang& lang)>& load);

// `extract FORM -o FILE`: every container's lists saved into FILE under
// its form's class name (merged into an existing file).
void ExtractTranslations(const TLangArgs& args);

// `embed FORM FILE -o OUT`: FILE loaded into every container (replacing
// its lists, or merged with --merge) and the resource written again in
// its own format; only the containers' translation data, language names
// and count and UTF-8 flag change, where the file changes them.
void EmbedTranslations(const TLangArgs& args);

}  // namespace qk
