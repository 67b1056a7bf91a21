// Decoders of every supported code page on random bytes, and encoders on
// random UTF-16 text. Single-byte pages must give the bytes back; CP1258,
// which composes, must give the same text back; multi-byte pages must be
// stable after one round.
#include "platform/text/codepage.h"
#include "platform/text/decode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int kSingleBytePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 874, 437, 10000};
const int kMultiBytePages[] = {932, 936, 949, 950, 1361};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qk;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  for (int page : kSingleBytePages) {
    const String text = DecodeCodePage(bytes, page);
    Check(text.size() == bytes.size());
    Check(EncodeCodePage(text, page) == bytes);
  }

  const String vietnamese = DecodeCodePage(bytes, 1258);
  Check(vietnamese.size() <= bytes.size());
  Check(DecodeCodePage(EncodeCodePage(vietnamese, 1258), 1258) == vietnamese);

  for (int page : kMultiBytePages) {
    const std::string once = EncodeCodePage(DecodeCodePage(bytes, page), page);
    Check(EncodeCodePage(DecodeCodePage(once, page), page) == once);
  }

  DecodeBytes(bytes);
  DecodeBytesAnsiFallback(bytes);
  DecodeCodePage(bytes, CP_UTF8);

  // The same bytes as UTF-16 text, lone surrogates and all.
  String text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  for (int page : kSingleBytePages) Check(EncodeCodePage(text, page).size() <= text.size());
  for (int page : kMultiBytePages) Check(EncodeCodePage(text, page).size() <= text.size() * 2);
  EncodeCodePage(text, 1258);
  EncodeCodePage(text, CP_UTF8);
  return 0;
}
