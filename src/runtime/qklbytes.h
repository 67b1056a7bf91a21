// Several containers saved into a parsed QKL file, for tools that keep each
// owner of a file in a container of its own and replace the file whole.
#pragma once

#include "platform/core/string.h"

#include <string>
#include <vector>

namespace qk {

class TqkCustomLang;
class TQklDocument;

// The file's bytes with every list and the extended translations of each
// container merged in, in order, as saving each into the file in turn leaves
// it: rendered once. The parsed file holds the writes afterwards, so saving
// it again with the same containers gives the same bytes.
std::string SaveAllToQklFile(TQklDocument& file, const std::vector<TqkCustomLang*>& containers, StringView delimiter);

}  // namespace qk
