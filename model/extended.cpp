#include "model/extended.h"

namespace morvena {

void Extended::CheckNonFiniteResult(long double result, long double a, long double b) {
  // A NaN operand propagates quietly; a NaN made from non-NaN operands
  // (inf - inf, 0 * inf) is the invalid operation.
  if (std::isnan(a) || std::isnan(b)) {
    return;
  }
  if (std::isnan(result)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  // An infinite result from finite operands is the overflow fault; one that
  // merely carries an infinite operand along is exact.
  if (std::isfinite(a) && std::isfinite(b)) {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
}

void Extended::CheckUnusualQuotient(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return;
  }
  if (b == 0.0L) {
    if (a == 0.0L) {
      throw TFloatingPointFault(TFaultKind::InvalidOperation);
    }
    if (std::isfinite(a)) {
      throw TFloatingPointFault(TFaultKind::DivisionByZero);
    }
    return;  // inf / 0 is an exact infinity
  }
  if (std::isinf(a) && std::isinf(b)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
}

Extended Sqrt(Extended x) {
  const long double v = x.Value();
  if (v < 0.0L) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  return std::sqrt(v);
}


}  // namespace morvena
