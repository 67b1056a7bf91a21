// The 10-byte extended real of form streams (the x87 format): 64-bit
// mantissa with an explicit integer bit, 15-bit biased exponent, sign; all
// little-endian. Encoded and decoded bit by bit, so nothing depends on what
// long double is on this machine.
#pragma once

#include <array>
#include <cstdint>

namespace qk {

// One such value as the stream holds it.
struct TExtended80 {
  std::array<std::uint8_t, 10> Bytes{};  // mantissa first, sign and exponent last
  friend bool operator==(const TExtended80&, const TExtended80&) = default;
};

// What an extended value's bits encode.
enum class TExtendedKind {
  Zero,
  Finite,    // normal or denormal
  Infinity,
  NaN,
  Invalid,   // encodings the x87 refuses or never produces: unnormals,
             // pseudo-denormals, pseudo-infinities and pseudo-NaNs
};

// The fields of an extended value: a finite value is Mantissa × 2^Exponent.
struct TExtendedParts {
  TExtendedKind Kind = TExtendedKind::Zero;
  bool Negative = false;       // the sign bit, also of a zero or an infinity
  std::uint64_t Mantissa = 0;  // with the explicit integer bit
  int Exponent = 0;            // unbiased, for Mantissa as an integer
};

// The value's fields; never fails (Invalid says what the bits mean).
TExtendedParts DecodeExtended(const TExtended80& value);

// Exact: every double is an extended value.
TExtended80 DoubleToExtended(double value);

// To the nearest double (ties to even); too large gives an infinity, NaN and
// infinities carry over. Invalid encodings give NaN.
double ExtendedToDouble(const TExtended80& value);

// Packs the fields as they are: the biased exponent is 0 for zeros and
// denormals, 0x7FFF for infinities and NaNs.
TExtended80 PackExtended(bool negative, std::uint16_t biasedExponent, std::uint64_t mantissa);

// The biased exponent of 1.0, and the exponent of a denormal's lowest bit.
inline constexpr int ExtendedBias = 16383;
inline constexpr int ExtendedMinExponent = 1 - ExtendedBias - 63;
inline constexpr int ExtendedMaxBiased = 0x7FFF;

}  // namespace qk
