// The text form parser on random text: only parser errors; what parses
// converts to text and back to the same bytes, and reads as components
// with only stream errors.
#include "form_fuzz_classes.h"
#include "platform/streams/textform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qk::TReadOnlyMemoryStream input(std::string_view(reinterpret_cast<const char*>(data), size));
  qk::TMemoryStream binary;
  try {
    qk::ObjectTextToBinary(input, binary);
  } catch (const qk::EParserError&) {
    return 0;
  }
  binary.SetPosition(0);
  qk::TMemoryStream text;
  qk::ObjectBinaryToText(binary, text);
  text.SetPosition(0);
  qk::TMemoryStream again;
  qk::ObjectTextToBinary(text, again);
  fuzz::Check(again.Bytes() == binary.Bytes());
  fuzz::ReadAndRewrite(binary.Bytes());
  return 0;
}
