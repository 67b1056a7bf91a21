// qklang's commands for translators: a language of a language file written
// as a PO file, a translated PO file taken back, and the figures of how far
// each language is translated.
#pragma once

#include "cli/lang_args.h"
#include "cli/recover_command.h"

#include <memory>
#include <string>
#include <vector>

namespace qk {

class TLanguageFile;

// `po-export FILE --language N | --template [--source M] [-o OUT]`.
void ExportPoFile(const TLangArgs& args, RecoverConsole& console);

// `po-import FILE IN.po --language N [--source M] [--accept-stale] [-o OUT]`:
// what was taken on the output, what was not as warnings.
void ImportPoFile(const TLangArgs& args, RecoverConsole& console);

// `stats FILE [--source M] [--language N] [--json] [--check]`: the exit
// status, 1 when --check finds a text untranslated or a line with more
// texts than languages.
int ShowCoverage(const TLangArgs& args, RecoverConsole& console);

// The commands' file, its reading errors reported as the file's.
std::unique_ptr<TLanguageFile> OpenLanguageFile(const String& fileName);

// The first few contexts, joined by commas.
std::string ListedContexts(const std::vector<String>& contexts);

}  // namespace qk
