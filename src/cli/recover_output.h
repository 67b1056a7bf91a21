// How qkrecover prints the recovery map: UTF-8, handed on in pieces of some
// kilobytes, so that the output of a million entries is never held whole.
#pragma once

#include "recover/recovery_map.h"

#include <functional>
#include <string>
#include <string_view>

namespace qk {

using TOutputSink = std::function<void(std::string_view)>;

// One line per entry, ID<TAB>text, with CR, LF, TAB and backslash written as
// \r, \n, \t and \\ (in the ID too: an ID may hold white space of any kind).
void WriteResultsAsText(const TRecoveryMap& results, const TOutputSink& write);

// One JSON object, an entry per line in the map's order.
void WriteResultsAsJson(const TRecoveryMap& results, const TOutputSink& write);

// `text` as UTF-8 with CR, LF, TAB and backslash written as \r, \n, \t and \\.
void AppendTextField(std::string& out, StringView text);

// `text` as a JSON string with its quotes: control characters escaped, a lone
// surrogate as \uXXXX, everything else as UTF-8.
void AppendJsonString(std::string& out, StringView text);

}  // namespace qk
