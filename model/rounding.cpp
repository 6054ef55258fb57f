#include "model/rounding.h"

#include <cmath>

namespace morvena {

std::int64_t RoundNearestEven(Extended x) {
  constexpr long double kTwoTo63 = 9223372036854775808.0L;
  const long double v = x.Value();
  // Rounding can only move a value inside the range; anything from 2^63 up,
  // or below -2^63, does not fit whatever the rounding (the test also
  // catches NaN, which compares false).
  if (!(v >= -kTwoTo63 && v < kTwoTo63)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  // The rounding mode is never changed from round-to-nearest-even.
  return std::llrint(v);
}

}  // namespace morvena
