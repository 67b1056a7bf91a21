// The progress of a recovery run shown in the marquee progress window: the
// action text on its first line and the count found so far on its second,
// in the interface language at the moment they are shown.
#pragma once

#include "recover/recovery_progress.h"

#include <memory>

namespace qk {

class TqkCustomLang;
class TqkLangDispatcher;

// The sink the main window hands the recovery engine: it opens the window
// when the run starts (disabling the active window, its container attached
// to dispatcher), updates it every tenth match and closes and frees it when
// the run ends. Texts IDS_0 and IDS_6 come from messages by string ID.
std::unique_ptr<RecoveryProgress> MakeRecoveryProgressWindow(TqkCustomLang& messages,
                                                             TqkLangDispatcher* dispatcher);

}  // namespace qk
