#pragma once
// The native backend of `Extended` (see model/extended.h for the contract):
// the processor's own x87 `long double`, one hardware operation per operator.
// Used where `long double` is the x87 80-bit format, as on x86-64; a
// processor without that format uses the software backend instead.
//
// Underflow, denormal operands and inexact results pass silently, as they do
// in the program's floating-point environment. Quiet NaNs and infinities that
// come in as operands propagate without a fault, as on the hardware.
//
// The checks are written out instead of read back from the status flags
// because the compiler is free to move floating-point operations across a
// flag test; an explicit test cannot be reordered away from its operation.

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "model/extended_bits.h"
#include "model/fault.h"

namespace morvena {

// A build for a processor whose `long double` is another format would give
// other last bits, other labels and other faults without a word: refuse it.
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "the native extended arithmetic needs the x87 80-bit long double (64-bit significand, 15-bit "
              "exponent); configure with -DMORVENA_EXTENDED_BACKEND=soft on this processor");

class NativeExtended {
 public:
  // The same arithmetic without the fault checks, for expressions whose
  // operands are known to be finite; only `Store` still checks.
  using Unchecked = long double;

  constexpr NativeExtended() = default;
  constexpr NativeExtended(long double value) : value_(value) {}  // NOLINT: implicit on purpose
  constexpr NativeExtended(double value) : value_(value) {}       // NOLINT: exact widening
  constexpr NativeExtended(std::int32_t value) : value_(value) {}  // NOLINT: exact widening

  // significand * 2^exponent, which must be an extended value (no rounding).
  static NativeExtended FromBinary(std::uint64_t significand, int exponent) {
    return std::ldexp(static_cast<long double>(significand), exponent);
  }

  constexpr long double Value() const { return value_; }
  TExtendedBits Bits() const;

  friend NativeExtended operator+(NativeExtended a, NativeExtended b) {
    const long double sum = a.value_ + b.value_;
    if (!std::isfinite(sum)) [[unlikely]] {
      CheckNonFiniteResult(sum, a.value_, b.value_);
    }
    return sum;
  }
  friend NativeExtended operator-(NativeExtended a, NativeExtended b) { return a + NativeExtended(-b.value_); }
  friend NativeExtended operator*(NativeExtended a, NativeExtended b) {
    const long double product = a.value_ * b.value_;
    if (!std::isfinite(product)) [[unlikely]] {
      CheckNonFiniteResult(product, a.value_, b.value_);
    }
    return product;
  }
  friend NativeExtended operator/(NativeExtended a, NativeExtended b) {
    if (b.value_ == 0.0L || !std::isfinite(a.value_) || !std::isfinite(b.value_)) [[unlikely]] {
      CheckUnusualQuotient(a.value_, b.value_);
    }
    const long double quotient = a.value_ / b.value_;
    if (std::isinf(quotient) && std::isfinite(a.value_)) [[unlikely]] {
      throw TFloatingPointFault(TFaultKind::Overflow);
    }
    return quotient;
  }
  friend NativeExtended operator-(NativeExtended a) { return NativeExtended(-a.value_); }

  // IEEE comparisons: a NaN is unordered, -0 equals +0.
  friend std::partial_ordering operator<=>(NativeExtended a, NativeExtended b) { return a.value_ <=> b.value_; }
  friend bool operator==(NativeExtended a, NativeExtended b) { return a.value_ == b.value_; }

 private:
  // Slow paths, taken only when a result or an operand is not finite.
  static void CheckNonFiniteResult(long double result, long double a, long double b);
  static void CheckUnusualQuotient(long double a, long double b);

  long double value_ = 0.0L;
};

NativeExtended Sqrt(NativeExtended x);
std::int64_t RoundNearestEven(NativeExtended x);

inline double Store(NativeExtended x) {
  const long double v = x.Value();
  const double stored = static_cast<double>(v);
  if (std::isinf(stored) && std::isfinite(v)) [[unlikely]] {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
  return stored;
}

}  // namespace morvena
