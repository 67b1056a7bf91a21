// The about box of the utility. (The smallest form of it the main window
// needs; the full box with its pictures, version information, links and
// translations comes with the shell.)
#pragma once

#include "platform/core/string.h"

namespace qk {

// Shows the about box modally and releases it afterwards.
void ShowAboutBox(const String& ProductName, const String& ToolName, const String& SplashImgID,
                  bool DoIcon, const String& ProductImgID);

}  // namespace qk
