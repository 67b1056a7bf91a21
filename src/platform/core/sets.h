// The platform's small sets: a set of members of one enumeration, held as a
// bit mask (bit n for the member with ordinal n), as sets of up to 64 members
// are stored by the platform.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qk {

// Declared with QK_SET_TYPE for every set a property publishes
// (TFontStyles, TAnchors); members by Include, Exclude and the operators.
template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "a set is made of the members of an enumeration");

public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E m : members) FBits |= Bit(m);
  }
  // The set of the bits of mask, as the platform stores it.
  static constexpr TSet FromMask(std::uint64_t mask) {
    TSet s;
    s.FBits = mask;
    return s;
  }

  constexpr std::uint64_t Mask() const { return FBits; }  // bit n for member n
  constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }

  // Include and Exclude change the set and return it, for chaining.
  constexpr TSet& Include(E member) {
    FBits |= Bit(member);
    return *this;
  }
  constexpr TSet& Exclude(E member) {
    FBits &= ~Bit(member);
    return *this;
  }

  // Union, intersection and difference.
  friend constexpr TSet operator+(TSet a, TSet b) { return FromMask(a.FBits | b.FBits); }
  friend constexpr TSet operator*(TSet a, TSet b) { return FromMask(a.FBits & b.FBits); }
  friend constexpr TSet operator-(TSet a, TSet b) { return FromMask(a.FBits & ~b.FBits); }
  constexpr TSet& operator+=(TSet other) { return *this = *this + other; }
  constexpr TSet& operator-=(TSet other) { return *this = *this - other; }
  friend constexpr bool operator==(TSet a, TSet b) = default;

private:
  static constexpr std::uint64_t Bit(E member) {
    return std::uint64_t{1} << static_cast<unsigned>(member);
  }
  std::uint64_t FBits = 0;
};

}  // namespace qk
