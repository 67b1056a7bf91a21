// PNG headers of pictures read from files: a bad one raises EInvalidGraphic
// and leaves the picture as it was; a good one gives a positive size.
#include "platform/forms/picture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qk;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TPicture picture;
  try {
    picture.LoadFromBytes(bytes);
  } catch (const EInvalidGraphic&) {
    if (!picture.Empty()) std::abort();
    return 0;
  }
  if (picture.Width() <= 0 || picture.Height() <= 0 || picture.Png() != bytes) std::abort();
  return 0;
}
