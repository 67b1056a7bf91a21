// qklang's job on Qt Designer forms: the texts of .ui files written into a
// language file as the bridge collects them from the windows the forms make
// at run time (the form's class as owner, the same keys and lists).
#pragma once

#include "cli/lang_args.h"

namespace qk {

// `extract-ui FORM.ui... -o FILE`: each form's texts become language 1 of
// its entries in FILE, merged into what FILE holds: the form's texts replace
// the language-1 texts of existing entries, every other language stays, new
// texts come with empty translations, and the file's other forms and
// entries stay. A new file is UTF-8 unless --ansi is given.
void ExtractUiTexts(const TLangArgs& args);

}  // namespace qk
