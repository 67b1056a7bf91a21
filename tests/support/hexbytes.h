// Bytes as upper-case hexadecimal digits, as the text form format writes
// binary data, for tests that build form texts around raw bytes.
#pragma once

#include <string>
#include <string_view>

namespace qk::test {

inline std::string Hex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += Digits[c >> 4];
    hex += Digits[c & 15];
  }
  return hex;
}

}  // namespace qk::test
