#include "platform/streams/float80.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace qk::test {
namespace {

TExtended80 Bytes(std::initializer_list<int> bytes) {
  TExtended80 value;
  int i = 0;
  for (int b : bytes) value.Bytes[i++] = static_cast<std::uint8_t>(b);
  return value;
}

TEST(Float80, KnownEncodings) {
  struct Case {
    double Value;
    TExtended80 Encoded;
  } cases[] = {
      {1.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
      {-2.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0})},
      {1.5, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
      {0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {-0.0, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
      // 0.1: the double's 53 bits, the rest zero.
      {0.1, Bytes({0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F})},
      // The smallest double denormal, 2^-1074, is a normal extended value.
      {std::numeric_limits<double>::denorm_min(), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B})},
      {std::numeric_limits<double>::infinity(), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(DoubleToExtended(c.Value), c.Encoded);
    const double back = ExtendedToDouble(c.Encoded);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.Value));
  }
}

TEST(Float80, EveryDoubleComesBackExactly) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isnan(value)) continue;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ExtendedToDouble(DoubleToExtended(value))),
              std::bit_cast<std::uint64_t>(value));
  }
}

TEST(Float80, RoundsToNearestDoubleTiesToEven) {
  // 1 + 2^-53 is halfway between 1 and the next double: ties to even, 1.
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, ExtendedBias, 0x8000000000000400ull)), 1.0);
  // Just above halfway rounds up.
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, ExtendedBias, 0x8000000000000401ull)),
            std::nextafter(1.0, 2.0));
  // Halfway above an odd last bit rounds up to even.
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, ExtendedBias, 0x8000000000000C00ull)),
            1.0 + 2 * std::numeric_limits<double>::epsilon());
  // Too large for a double.
  EXPECT_EQ(ExtendedToDouble(PackExtended(true, 0x7FFE, 0x8000000000000000ull)),
            -std::numeric_limits<double>::infinity());
  // Half the smallest denormal: a tie, to zero; a little more: the denormal.
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, ExtendedBias - 1075, 0x8000000000000000ull)), 0.0);
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, ExtendedBias - 1075, 0x8000000000000001ull)),
            std::numeric_limits<double>::denorm_min());
  // An extended denormal is far below any double.
  EXPECT_EQ(ExtendedToDouble(PackExtended(false, 0, 1)), 0.0);
}

TEST(Float80, ClassifiesEncodings) {
  struct Case {
    TExtended80 Value;
    TExtendedKind Kind;
  } cases[] = {
      {PackExtended(false, 0, 0), TExtendedKind::Zero},
      {PackExtended(false, 0, 5), TExtendedKind::Finite},                        // denormal
      {PackExtended(false, 0, 0x8000000000000000ull), TExtendedKind::Invalid},   // pseudo-denormal
      {PackExtended(false, 100, 0x4000000000000000ull), TExtendedKind::Invalid},  // unnormal
      {PackExtended(false, 0x7FFF, 0x8000000000000000ull), TExtendedKind::Infinity},
      {PackExtended(false, 0x7FFF, 0xC000000000000000ull), TExtendedKind::NaN},
      {PackExtended(false, 0x7FFF, 0), TExtendedKind::Invalid},  // pseudo-infinity
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeExtended(c.Value).Kind, c.Kind);
  EXPECT_TRUE(std::isnan(ExtendedToDouble(cases[3].Value)));
}

}  // namespace
}  // namespace qk::test
