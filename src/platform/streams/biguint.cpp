/*
 * Does exact unsigned arithmetic on 32-bit limbs, lowest first, with 64-bit intermediates that
 * hold the carries. Zero is the empty vector. Operations that can leave zero limbs at the top end
 * in Trim, because IsZero, BitLength and the comparison all rely on the top limb being non-zero.
 * The larger conversions are built from the small steps: FromDecimal from MulSmall and AddSmall,
 * ToDecimal from DivSmall, and DivMod from shifts and subtractions.
 */
#include "platform/streams/biguint_p.h"

#include <algorithm>
#include <bit>

namespace qk::detail {

TBigUInt::TBigUInt(std::uint64_t value) {
  while (value) {
    FLimbs.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

TBigUInt TBigUInt::FromDecimal(std::string_view digits) {
  TBigUInt result;
  // The first chunk takes the odd digits so that each later one has exactly nine: "12345678901" is
  // read as 12, then as 12 * 10^9 + 345678901.
  std::size_t first = digits.size() % 9;
  // With a length that is a multiple of nine, a first chunk of no digits would never advance
  // start.
  if (first == 0) first = 9;
  for (std::size_t start = 0; start < digits.size();) {
    const std::size_t count = start == 0 ? std::min(first, digits.size()) : 9;
    std::uint32_t chunk = 0, scale = 1;
    for (std::size_t i = 0; i < count; ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[start + i] - '0');
      scale *= 10;
    }
    result.MulSmall(scale);
    result.AddSmall(chunk);
    start += count;
  }
  return result;
}

void TBigUInt::Trim() {
  while (!FLimbs.empty() && FLimbs.back() == 0) FLimbs.pop_back();
}

int TBigUInt::BitLength() const {
  if (FLimbs.empty()) return 0;
  // Limbs {0, 1}, that is 2^32, give 64 - 31 = 33 bits.
  return static_cast<int>(FLimbs.size() * 32) - std::countl_zero(FLimbs.back());
}

std::uint64_t TBigUInt::Bits(int from) const {
  std::uint64_t result = 0;
  for (int i = 0; i < 64; ++i) {
    const int bit = from + i;
    // Positions below bit 0 read as zero, so a negative from shifts the number up: 5 read from -2
    // gives 20.
    if (bit < 0) continue;
    const std::size_t limb = static_cast<std::size_t>(bit) / 32;
    if (limb >= FLimbs.size()) break;
    if ((FLimbs[limb] >> (bit % 32)) & 1) result |= std::uint64_t{1} << i;
  }
  return result;
}

bool TBigUInt::AnyBitBelow(int count) const {
  for (std::size_t limb = 0; limb < FLimbs.size() && static_cast<int>(limb * 32) < count; ++limb) {
    const int bitsHere = std::min(32, count - static_cast<int>(limb * 32));
    // A full limb needs its own mask, since shifting a 32-bit value by 32 is undefined. A count of
    // 40 tests all of limb 0 and the low 8 bits of limb 1.
    const std::uint32_t mask = bitsHere == 32 ? 0xFFFFFFFFu : ((1u << bitsHere) - 1);
    if (FLimbs[limb] & mask) return true;
  }
  return false;
}

void TBigUInt::MulSmall(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto& limb : FLimbs) {
    // Cannot overflow: (2^32 - 1) * (2^32 - 1) plus a 32-bit carry still fits in 64 bits.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry) FLimbs.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

void TBigUInt::AddSmall(std::uint32_t value) {
  std::uint64_t carry = value;
  for (std::size_t i = 0; carry && i < FLimbs.size(); ++i) {
    const std::uint64_t sum = std::uint64_t{FLimbs[i]} + carry;
    FLimbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
  if (carry) FLimbs.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t TBigUInt::DivSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = FLimbs.size(); i-- > 0;) {
    // The remainder is below the divisor, so each quotient digit fits in one limb. The divisor
    // must not be zero.
    const std::uint64_t current = (remainder << 32) | FLimbs[i];
    FLimbs[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

void TBigUInt::MulPow10(int exponent) {
  // 10^9 is the largest power of ten that fits in a limb; an exponent of 20 takes two such steps
  // and two by 10.
  for (; exponent >= 9; exponent -= 9) MulSmall(1000000000u);
  for (; exponent > 0; --exponent) MulSmall(10);
}

void TBigUInt::MulPow5(int exponent) {
  for (; exponent >= 13; exponent -= 13) MulSmall(1220703125u);  // 5^13
  for (; exponent > 0; --exponent) MulSmall(5);
}

void TBigUInt::ShiftLeft(int bits) {
  if (FLimbs.empty() || bits <= 0) return;
  const std::size_t limbs = static_cast<std::size_t>(bits) / 32;
  const int rest = bits % 32;
  FLimbs.insert(FLimbs.begin(), limbs, 0);
  // Skipped for whole-limb shifts, where 32 - rest would be an undefined shift by 32.
  if (rest) {
    std::uint32_t carry = 0;
    for (std::size_t i = limbs; i < FLimbs.size(); ++i) {
      const std::uint32_t next = FLimbs[i] >> (32 - rest);
      FLimbs[i] = (FLimbs[i] << rest) | carry;
      carry = next;
    }
    if (carry) FLimbs.push_back(carry);
  }
}

void TBigUInt::ShiftRightOne() {
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    // Going upwards, the next limb is still unshifted when its lowest bit is taken.
    const std::uint32_t high = i + 1 < FLimbs.size() ? FLimbs[i + 1] << 31 : 0;
    FLimbs[i] = (FLimbs[i] >> 1) | high;
  }
  Trim();
}

void TBigUInt::Subtract(const TBigUInt& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    std::int64_t difference = std::int64_t{FLimbs[i]} - borrow -
                              (i < other.FLimbs.size() ? std::int64_t{other.FLimbs[i]} : 0);
    borrow = difference < 0 ? 1 : 0;
    if (difference < 0) difference += std::int64_t{1} << 32;
    FLimbs[i] = static_cast<std::uint32_t>(difference);
  }
  Trim();
}

void TBigUInt::SetBit(int bit) {
  const std::size_t limb = static_cast<std::size_t>(bit) / 32;
  if (FLimbs.size() <= limb) FLimbs.resize(limb + 1, 0);
  FLimbs[limb] |= 1u << (bit % 32);
}

std::string TBigUInt::ToDecimal() const {
  if (FLimbs.empty()) return "0";
  TBigUInt rest = *this;
  std::vector<std::uint32_t> chunks;  // base 10^9, lowest first
  while (!rest.IsZero()) chunks.push_back(rest.DivSmall(1000000000u));
  std::string digits = std::to_string(chunks.back());
  for (std::size_t i = chunks.size() - 1; i-- > 0;) {
    const std::string chunk = std::to_string(chunks[i]);
    // Chunks below the top one need their leading zeros: 5000000042 splits into 5 and 42 and is
    // joined as "5" and "000000042".
    digits.append(9 - chunk.size(), '0');
    digits += chunk;
  }
  return digits;
}

TBigUInt TBigUInt::DivMod(const TBigUInt& divisor) {
  TBigUInt quotient;
  // Lines up the top bits, then tries the divisor at each lower position. For 100 / 7 the shift is
  // 4: 112 does not fit, 56, 28 and 14 do, 7 does not, which gives quotient 14 and leaves 2 in
  // this.
  const int bits = BitLength() - divisor.BitLength();
  if (bits < 0) return quotient;
  TBigUInt shifted = divisor;
  shifted.ShiftLeft(bits);
  for (int bit = bits; bit >= 0; --bit) {
    if (*this >= shifted) {
      Subtract(shifted);
      quotient.SetBit(bit);
    }
    shifted.ShiftRightOne();
  }
  return quotient;
}

std::strong_ordering operator<=>(const TBigUInt& a, const TBigUInt& b) {
  // More limbs means a larger number only because high zero limbs are never kept.
  if (a.FLimbs.size() != b.FLimbs.size()) return a.FLimbs.size() <=> b.FLimbs.size();
  for (std::size_t i = a.FLimbs.size(); i-- > 0;)
    if (a.FLimbs[i] != b.FLimbs[i]) return a.FLimbs[i] <=> b.FLimbs[i];
  return std::strong_ordering::equal;
}

}  // namespace qk::detail
