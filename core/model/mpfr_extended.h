#pragma once
// The library backend of `Extended` (see model/extended.h for the contract):
// every operation is done by MPFR, correctly rounded to a 64-bit significand
// to nearest even, with the exponent range of the x87 extended format
// emulated, subnormals included. The results are the x87 unit's to the last
// bit, and the faults are raised at the same operations, on any processor.
//
// NaN operands propagate quietly as on the hardware; a NaN carries no
// payload here (the program never stores one: every operation that would
// make one faults first).

#include <compare>
#include <cstdint>

#include "model/extended_bits.h"
#include "model/fault.h"

namespace morvena {

class MpfrExtended {
 public:
  // No unchecked form: the checks cost little beside the library's
  // operations, so expressions with finite operands use the checked ones.
  using Unchecked = MpfrExtended;

  MpfrExtended() = default;                   // +0
  MpfrExtended(double value);                 // NOLINT: exact widening
  MpfrExtended(std::int32_t value);           // NOLINT: exact widening

  // significand * 2^exponent, which must be an extended value (no rounding).
  static MpfrExtended FromBinary(std::uint64_t significand, int exponent);

  TExtendedBits Bits() const;

  friend MpfrExtended operator+(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator-(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator*(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator/(MpfrExtended a, MpfrExtended b);
  friend MpfrExtended operator-(MpfrExtended a) {
    a.negative_ = !a.negative_;
    return a;
  }

  // IEEE comparisons: a NaN is unordered, -0 equals +0.
  friend std::partial_ordering operator<=>(MpfrExtended a, MpfrExtended b);
  friend bool operator==(MpfrExtended a, MpfrExtended b) { return (a <=> b) == 0; }

  enum class TKind : std::uint8_t { Zero, Regular, Infinity, NaN };

  // The value as MPFR holds it: for a regular number
  // (-1)^negative * significand * 2^(exponent - 64), the significand's top
  // bit set. Only the backend's own code builds values from parts.
  struct TParts {
    TKind kind = TKind::Zero;
    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
  };
  explicit MpfrExtended(const TParts& parts)
      : significand_(parts.significand), exponent_(parts.exponent), kind_(parts.kind), negative_(parts.negative) {}
  TParts Parts() const { return {kind_, negative_, exponent_, significand_}; }

  bool IsFinite() const { return kind_ == TKind::Zero || kind_ == TKind::Regular; }
  bool IsNaN() const { return kind_ == TKind::NaN; }
  bool IsInfinite() const { return kind_ == TKind::Infinity; }
  bool IsZero() const { return kind_ == TKind::Zero; }

 private:
  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  TKind kind_ = TKind::Zero;
  bool negative_ = false;
};

MpfrExtended Sqrt(MpfrExtended x);
std::int64_t RoundNearestEven(MpfrExtended x);
double Store(MpfrExtended x);

}  // namespace morvena
