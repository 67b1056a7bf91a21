// Several containers saved into a QKL file held as bytes, for tools that keep
// each owner of a file in a container of its own and replace the file whole.
#pragma once

#include "platform/core/string.h"

#include <string>
#include <string_view>
#include <vector>

namespace qk {

class TqkCustomLang;

// The file with every list and the extended translations of each container
// merged in, in order, as saving each into the file in turn leaves it: the
// bytes parsed once and rendered once. Empty bytes stand for a new file.
std::string SaveAllToQklBytes(std::string_view fileBytes, const std::vector<TqkCustomLang*>& containers,
                              StringView delimiter);

}  // namespace qk
