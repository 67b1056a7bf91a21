// The binary form reader and the binary-to-text conversion on random bytes:
// only stream errors, nothing left behind, and what converts to text
// converts back to a binary form that is stable from then on.
#include "form_fuzz_classes.h"
#include "platform/streams/textform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::string ToText(std::string_view binary) {
  qk::TReadOnlyMemoryStream input(binary);
  qk::TMemoryStream output;
  qk::ObjectBinaryToText(input, output);
  return std::string(output.Bytes());
}

std::string ToBinary(std::string_view text) {
  qk::TReadOnlyMemoryStream input(text);
  qk::TMemoryStream output;
  qk::ObjectTextToBinary(input, output);
  return std::string(output.Bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view binary(reinterpret_cast<const char*>(data), size);
  fuzz::ReadAndRewrite(binary);
  std::string text;
  try {
    text = ToText(binary);
  } catch (const qk::EReadError&) {
    return 0;
  }
  const std::string back = ToBinary(text);
  fuzz::Check(ToBinary(ToText(back)) == back);
  return 0;
}
