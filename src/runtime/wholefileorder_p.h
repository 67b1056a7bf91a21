// The order in which an operation on a whole language file takes the
// lists: CharSets first, so that the ANSI texts of every other list are
// decoded with the code pages of the character sets the file gives, also
// in a container that had none before.
#pragma once

#include "runtime/qkcomp.h"

#include <array>

namespace qk {

inline constexpr std::array<TStringsType, StringsTypeCount> WholeFileListOrder = {
    stCharSets, stCaptions, stHints,   stDisplayLabels, stFonts,       stMultiLines,
    stDlgsCaptions, stStrings, stOtherStrings, stLocales, stCollections, stListView_TreeView_Items};

}  // namespace qk
