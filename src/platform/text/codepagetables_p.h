// Conversion tables of one legacy code page, built once from glibc iconv on
// first use (thread-safe) and kept for the life of the process. Internal to
// the code-page conversions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk {

struct TCodePageTables {
  static constexpr char16_t kNoChar = 0xFFFF;       // a lead byte, or no character
  static constexpr std::uint16_t kNoCode = 0xFFFF;  // the page lacks the character

  bool MultiByte = false;
  bool Composes = false;  // decoding composes marks with the letter before them (CP1258)
  std::array<char16_t, 256> Single{};     // the character of one byte
  std::array<std::int16_t, 256> Lead{};   // row of a lead byte in Trail, or -1
  std::vector<char16_t> Trail;            // Lead[lead] * 256 + trail byte -> character
  // By UTF-16 code unit: a code below 0x100 is one byte; above, two bytes
  // (high, low): a lead and trail byte, or a CP1258 letter and its mark.
  std::vector<std::uint16_t> Code;
};

// The tables of a supported legacy code page (not UTF-8, not 0); nullptr for
// any other number or when the system's iconv lacks the page.
const TCodePageTables* FindCodePageTables(int codePage);

}  // namespace qk

#pragma GCC visibility pop
