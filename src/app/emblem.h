// The utility's picture, drawn rather than shipped as a bitmap: a source
// page whose comment line is lifted into a language file's entry, as the
// desktop icon (qkrecoverstrings.svg) shows it. The progress windows, the
// about box and the application's icon use it.
#pragma once

#include <string>

namespace qk {

// PNG bytes of the emblem, size × size pixels. Needs the Qt application.
std::string EmblemPng(int size);

}  // namespace qk
