// The main window's form resource in the text form format, built into the
// program from src/app/RecoverStrsMain.form.
#pragma once

#include <string_view>

namespace qk {

std::string_view RecoverStrsMainFormText();

}  // namespace qk
