// A language file's text with writes merged into it at once, against the
// same writes made key by key into the in-memory store: the input is a
// file's bytes, a NUL, and a script of writes, erasures, deletions by
// prefix, reads and conversions (support/qkl_store_reference.h). Every read
// and the rendered bytes must agree.
#include "platform/core/utf.h"
#include "support/qkl_store_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qk::String difference = qk::test::RunQklScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!difference.empty()) {
    std::fprintf(stderr, "%s\n", qk::StringToUtf8(difference).c_str());
    std::abort();
  }
  return 0;
}
