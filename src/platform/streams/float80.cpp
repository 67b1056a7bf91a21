/*
 * Converts between doubles and the 10-byte extended format with integer operations on their bits.
 * Widening rebiases the exponent and moves the fraction up under an explicit integer bit, which
 * loses nothing. Narrowing first sorts the value by kind in DecodeExtended; only finite values go
 * on to RoundToDouble, which drops the surplus bits and deals with overflow and denormals.
 */
#include "platform/streams/float80.h"

#include <bit>
#include <limits>

namespace qk {

static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754 binary64");

namespace {

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// Mantissa × 2^exponent rounded to a double, ties to even.
double RoundToDouble(bool negative, std::uint64_t mantissa, int exponent) {
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (mantissa == 0) return std::bit_cast<double>(sign);
  // Moves the leading one to bit 63 without changing the value. Zero had to leave earlier: its
  // count would be 64, and shifting by that is undefined.
  const int shift = std::countl_zero(mantissa);
  mantissa <<= shift;
  exponent -= shift;
  const int top = exponent + 63;  // the exponent of the leading bit
  if (top > 1023) return negative ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
  // Bits to drop: 11 for a normal result, more below the normal range,
  // where the lowest bit is worth 2^-1074.
  const int drop = top >= -1022 ? 11 : -1074 - exponent;
  std::uint64_t kept;
  // Shifts by 64 or more are undefined, so these cases stand apart. From 65 dropped bits on, the
  // value is under half of 2^-1074 and becomes zero; at 64 it is at least half, and exactly half
  // ties to the even zero.
  if (drop >= 65) {
    kept = 0;
  } else if (drop == 64) {
    kept = mantissa > IntegerBit ? 1 : 0;  // above half the smallest denormal
  } else {
    kept = mantissa >> drop;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // With 11 bits dropped, half is 1024: a kept 5 with rest 1024 goes up to 6, a kept 4 with the
    // same rest stays 4.
    if (rest > half || (rest == half && (kept & 1))) ++kept;
  }
  std::uint64_t bits;
  if (top >= -1022) {
    int biased = top + 1023;
    if (kept == std::uint64_t{1} << 53) {  // rounding carried into a new bit
      kept >>= 1;
      ++biased;
    }
    // The carry can raise the largest finite exponent, 2046, to 2047, which encodes infinity.
    if (biased >= 0x7FF) return negative ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
    bits = (static_cast<std::uint64_t>(biased) << 52) | (kept & ((std::uint64_t{1} << 52) - 1));
  } else {
    // A denormal; a carry into bit 52 is exactly the smallest normal's encoding.
    bits = kept;
  }
  return std::bit_cast<double>(sign | bits);
}

}  // namespace

TExtended80 PackExtended(bool negative, std::uint16_t biasedExponent, std::uint64_t mantissa) {
  TExtended80 result;
  for (int i = 0; i < 8; ++i) result.Bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  // The mask keeps an oversized exponent from spilling into the sign bit.
  const std::uint16_t high = static_cast<std::uint16_t>((biasedExponent & 0x7FFF) | (negative ? 0x8000 : 0));
  result.Bytes[8] = static_cast<std::uint8_t>(high);
  result.Bytes[9] = static_cast<std::uint8_t>(high >> 8);
  return result;
}

TExtendedParts DecodeExtended(const TExtended80& value) {
  TExtendedParts parts;
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | value.Bytes[i];
  const int high = value.Bytes[8] | (value.Bytes[9] << 8);
  const int biased = high & 0x7FFF;
  parts.Negative = (high & 0x8000) != 0;
  parts.Mantissa = mantissa;
  const bool integerBit = (mantissa & IntegerBit) != 0;
  // Exponent keeps its default 0 in this branch, so Kind must be looked at before the other fields
  // are used as a number.
  if (biased == ExtendedMaxBiased) {
    if (!integerBit)
      parts.Kind = TExtendedKind::Invalid;
    else
      parts.Kind = (mantissa & ~IntegerBit) == 0 ? TExtendedKind::Infinity : TExtendedKind::NaN;
  } else if (biased == 0) {
    parts.Kind = mantissa == 0 ? TExtendedKind::Zero
                 : integerBit  ? TExtendedKind::Invalid
                               : TExtendedKind::Finite;
    parts.Exponent = ExtendedMinExponent;
  } else {
    parts.Kind = integerBit ? TExtendedKind::Finite : TExtendedKind::Invalid;
    // Mantissa is taken as a whole number, hence the 63: 1.0 has biased exponent 16383 and
    // mantissa 2^63, which gives exponent -63.
    parts.Exponent = biased - ExtendedBias - 63;
  }
  return parts;
}

TExtended80 DoubleToExtended(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // The 52 fraction bits move up by 11 to end at bit 62, right below the integer bit. A NaN keeps
  // its payload this way.
  if (biased == 0x7FF) return PackExtended(negative, ExtendedMaxBiased, IntegerBit | (fraction << 11));
  if (biased == 0) {
    if (fraction == 0) return PackExtended(negative, 0, 0);
    // A double denormal is a normal extended value.
    const int shift = std::countl_zero(fraction);
    // The shift brings the leading one to the integer bit, and the exponent pays for it. The
    // smallest double has fraction 1 and shift 63, so the biased exponent is 16383 - 1023 - 51 =
    // 15309, meaning 2^-1074.
    return PackExtended(negative, static_cast<std::uint16_t>(ExtendedBias - 1023 - (shift - 12)),
                        fraction << shift);
  }
  return PackExtended(negative, static_cast<std::uint16_t>(biased - 1023 + ExtendedBias),
                      IntegerBit | (fraction << 11));
}

double ExtendedToDouble(const TExtended80& value) {
  const TExtendedParts parts = DecodeExtended(value);
  switch (parts.Kind) {
    case TExtendedKind::Zero:
      return parts.Negative ? -0.0 : 0.0;
    case TExtendedKind::Infinity:
      return parts.Negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
    case TExtendedKind::NaN:
    case TExtendedKind::Invalid:
      return std::numeric_limits<double>::quiet_NaN();
    case TExtendedKind::Finite:
      break;
  }
  return RoundToDouble(parts.Negative, parts.Mantissa, parts.Exponent);
}

}  // namespace qk
