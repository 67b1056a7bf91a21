// How qkrecover prints the recovery map: UTF-8, built in one buffer.
#pragma once

#include "recover/recovery_map.h"

#include <string>

namespace qk {

// One line per entry, ID<TAB>text, with CR, LF, TAB and backslash written as
// \r, \n, \t and \\ (in the ID too: an ID may hold white space of any kind).
std::string ResultsAsText(const TRecoveryMap& results);

// One JSON object, an entry per line in the map's order.
std::string ResultsAsJson(const TRecoveryMap& results);

// `text` as a JSON string with its quotes: control characters escaped, a lone
// surrogate as \uXXXX, everything else as UTF-8.
void AppendJsonString(std::string& out, StringView text);

}  // namespace qk
