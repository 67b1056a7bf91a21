// Translation of the program's resource strings: once a container takes the
// hook, every resource string the process loads is looked up in that
// container's Strings by its text in the resource language (or, for low
// identifiers, by an "IDS_RES_" ID) and shown in the active language.
#pragma once

#include "platform/core/resstrings.h"

namespace qk {

class TqkCustomLang;

// Identifiers from 1 to this number are first looked up as "IDS_RES_" and
// the identifier; 0, the default, looks every string up by its text.
extern int ResStringIDLimit;

// The container whose Strings translate resource strings, or nullptr.
TqkCustomLang* ResourceStringsHookHolder();

// The loader the hook routes every resource-string load through: the
// module's text, translated by the hook holder when its active language is
// not the resource language and its Strings know the text.
String TranslateResourceString(const TResStringRec& rec);

}  // namespace qk
