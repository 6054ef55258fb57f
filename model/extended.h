#pragma once
// Extended-precision arithmetic with the faults of an x87 unit whose
// invalid-operation, division-by-zero and overflow exceptions are unmasked.
//
// Every quantity the program stores is a double, but it is computed as one
// expression in `long double` (64-bit significand, round to nearest) and
// rounded to double only when stored. `Extended` is that expression value:
// each operator performs exactly one IEEE operation in extended precision and
// throws TFloatingPointFault where the hardware would raise an unmasked fault,
// before any result is produced. `Store` performs the rounding to double and
// raises the overflow fault when the rounded value leaves the double range.
//
// Underflow, denormal operands and inexact results pass silently, as they do
// in the program's floating-point environment. Quiet NaNs and infinities that
// come in as operands propagate without a fault, as on the hardware.
//
// The checks are written out instead of read back from the status flags
// because the compiler is free to move floating-point operations across a
// flag test; an explicit test cannot be reordered away from its operation.

#include <cmath>
#include <cstdint>

#include "model/fault.h"

namespace morvena {

class Extended {
 public:
  constexpr Extended() = default;
  constexpr Extended(long double value) : value_(value) {}  // NOLINT: implicit on purpose
  constexpr Extended(double value) : value_(value) {}       // NOLINT: exact widening
  constexpr Extended(std::int32_t value) : value_(value) {}  // NOLINT: exact widening

  constexpr long double Value() const { return value_; }

  friend Extended operator+(Extended a, Extended b) {
    const long double sum = a.value_ + b.value_;
    if (!std::isfinite(sum)) [[unlikely]] {
      CheckNonFiniteResult(sum, a.value_, b.value_);
    }
    return sum;
  }
  friend Extended operator-(Extended a, Extended b) { return a + Extended(-b.value_); }
  friend Extended operator*(Extended a, Extended b) {
    const long double product = a.value_ * b.value_;
    if (!std::isfinite(product)) [[unlikely]] {
      CheckNonFiniteResult(product, a.value_, b.value_);
    }
    return product;
  }
  friend Extended operator/(Extended a, Extended b) {
    if (b.value_ == 0.0L || !std::isfinite(a.value_) || !std::isfinite(b.value_)) [[unlikely]] {
      CheckUnusualQuotient(a.value_, b.value_);
    }
    const long double quotient = a.value_ / b.value_;
    if (std::isinf(quotient) && std::isfinite(a.value_)) [[unlikely]] {
      throw TFloatingPointFault(TFaultKind::Overflow);
    }
    return quotient;
  }
  friend Extended operator-(Extended a) { return Extended(-a.value_); }

 private:
  // Slow paths, taken only when a result or an operand is not finite.
  static void CheckNonFiniteResult(long double result, long double a, long double b);
  static void CheckUnusualQuotient(long double a, long double b);

  long double value_ = 0.0L;
};

// Square root; a negative operand (other than -0) is an invalid operation.
Extended Sqrt(Extended x);

// Rounds an extended value to the double it is stored as. A finite value that
// rounds beyond the largest double raises the overflow fault.
inline double Store(Extended x) {
  const long double v = x.Value();
  const double stored = static_cast<double>(v);
  if (std::isinf(stored) && std::isfinite(v)) [[unlikely]] {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
  return stored;
}

}  // namespace morvena
