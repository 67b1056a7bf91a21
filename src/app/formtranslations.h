// The main window's translations are kept in a readable table of texts
// (src/app/RecoverStrsMain.texts) and built into its form resource as the
// container's TranslationData by the container itself: the form is read,
// its container collects the English texts from it (BuildList), the table
// adds the German and Russian ones, and the form is written again.
#pragma once

#include "platform/core/string.h"

namespace qk {

// The table: one text a line, "Kind TAB Key TAB English TAB German TAB
// Russian", Kind the container's list (Captions, Hints, MultiLines,
// OtherStrings, Collections, Fonts, CharSets, Strings, DlgsCaptions); "\n"
// in a text is a line break, "\\" a backslash; "#" starts a comment line.
// Returns the form's text with its translation data made from the table.
// EConvertError when the table and the form disagree: a text of the form
// the table lacks, an English text that differs, a row the form has no
// place for.
String TranslatedMainFormText(StringView formText, StringView table);

}  // namespace qk
