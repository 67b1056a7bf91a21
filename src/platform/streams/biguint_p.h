// A small unsigned big integer for exact conversions between binary and
// decimal floating-point values (up to some 40 000 bits there).
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Inside the library only: not exported from the shared library.
#pragma GCC visibility push(hidden)

namespace qk::detail {

class TBigUInt {
public:
  TBigUInt() = default;
  explicit TBigUInt(std::uint64_t value);
  // Decimal digits only.
  static TBigUInt FromDecimal(std::string_view digits);

  bool IsZero() const { return FLimbs.empty(); }
  int BitLength() const;
  // Bits [from, from + 64) as a number.
  std::uint64_t Bits(int from) const;
  // True when any bit below `count` is set.
  bool AnyBitBelow(int count) const;

  void MulSmall(std::uint32_t factor);
  void AddSmall(std::uint32_t value);
  // Returns the remainder.
  std::uint32_t DivSmall(std::uint32_t divisor);
  void MulPow10(int exponent);
  void MulPow5(int exponent);
  void ShiftLeft(int bits);
  void ShiftRightOne();
  // this -= other; other must not be larger.
  void Subtract(const TBigUInt& other);
  void SetBit(int bit);

  std::string ToDecimal() const;

  // Long division for small quotients: returns this / divisor and leaves
  // the remainder in this. Costs one pass over the numbers per quotient bit.
  TBigUInt DivMod(const TBigUInt& divisor);

  friend std::strong_ordering operator<=>(const TBigUInt& a, const TBigUInt& b);
  friend bool operator==(const TBigUInt& a, const TBigUInt& b) = default;

private:
  void Trim();
  std::vector<std::uint32_t> FLimbs;  // little-endian, no high zero limbs
};

}  // namespace qk::detail

#pragma GCC visibility pop
