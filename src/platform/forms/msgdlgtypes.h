// The kinds of message dialog and their buttons, numbered as the platform
// numbers them: programs pass them to the message dialogs, and the button
// set is stored as a 16-bit mask (bit n for kind n).
#pragma once

#include "platform/core/typeinfo.h"

namespace qk {

// The icon and the window caption of a message dialog; mtCustom has no icon
// and the application's title.
QK_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
// Also the left-to-right order of the buttons on screen.
QK_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
        mbYesToAll, mbHelp, mbClose)
QK_SET_TYPE(TMsgDlgButtons, TMsgDlgBtn)

inline constexpr int MsgDlgBtnCount = mbClose + 1;  // for tables indexed by button

// The usual button sets.
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

}  // namespace qk
