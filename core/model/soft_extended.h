#pragma once
// The software backend of `Extended` (see model/extended.h for the contract):
// the x87 80-bit format computed with 64-bit integers (and a 128-bit product
// where the compiler has one), on any processor. Every operation rounds the
// exact result once to a 64-bit significand, to nearest even; below the
// normal range it rounds once to the subnormal's fixed last place, as the
// x87 unit does with underflow masked. The results are the unit's to the last
// bit, and the faults are raised at the same operations.
//
// A value is kept as its 80 bits, so `Bits` costs nothing. NaN operands
// propagate quietly: the one with the larger significand, quieted, as the
// unit picks between two.

#include <compare>
#include <cstdint>

#include "model/extended_bits.h"
#include "model/fault.h"

namespace morvena {

class SoftExtended {
 public:
  // No unchecked form: a fault check is a test of the exponent field the
  // operation has just computed.
  using Unchecked = SoftExtended;

  constexpr SoftExtended() = default;  // +0
  SoftExtended(double value);           // NOLINT: exact widening
  SoftExtended(std::int32_t value);     // NOLINT: exact widening

  // significand * 2^exponent, which must be an extended value (no rounding).
  static SoftExtended FromBinary(std::uint64_t significand, int exponent);

  constexpr TExtendedBits Bits() const { return bits_; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + (-b); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.bits_.signAndExponent ^= kSignBit;
    return a;
  }

  // IEEE comparisons: a NaN is unordered, -0 equals +0.
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
  friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint16_t kExponentField = 0x7FFF;

  static constexpr SoftExtended OfBits(TExtendedBits bits) {
    SoftExtended x;
    x.bits_ = bits;
    return x;
  }

  constexpr bool IsNegative() const { return (bits_.signAndExponent & kSignBit) != 0; }
  constexpr bool IsFinite() const { return (bits_.signAndExponent & kExponentField) != kExponentField; }
  constexpr bool IsNaN() const { return bits_.IsNaN(); }
  constexpr bool IsInfinite() const { return !IsFinite() && !IsNaN(); }
  constexpr bool IsZero() const { return (bits_.signAndExponent & kExponentField) == 0 && bits_.significand == 0; }

 private:
  TExtendedBits bits_;
};

SoftExtended Sqrt(SoftExtended x);
std::int64_t RoundNearestEven(SoftExtended x);
double Store(SoftExtended x);

}  // namespace morvena
