#include "model/native_extended.h"

#include <cstring>

namespace morvena {

void NativeExtended::CheckNonFiniteResult(long double result, long double a, long double b) {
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

void NativeExtended::CheckUnusualQuotient(long double a, long double b) {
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

NativeExtended Sqrt(NativeExtended x) {
  const long double v = x.Value();
  if (v < 0.0L) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  return std::sqrt(v);
}

std::int64_t RoundNearestEven(NativeExtended x) {
  constexpr long double kTwoTo63 = 9223372036854775808.0L;
  const long double v = x.Value();
  // What fits is what rounds into [-2^63, 2^63): from -2^63 (the next value
  // below it is -2^63 - 1) up to just below 2^63 - 1/2, which goes to the
  // even 2^63. The test also catches NaN, which compares false.
  if (!(v >= -kTwoTo63 && v < kTwoTo63 - 0.5L)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  // The rounding mode is never changed from round-to-nearest-even.
  return std::llrint(v);
}

TExtendedBits NativeExtended::Bits() const {
  // x86-64 keeps the 64-bit significand in the first eight bytes and the
  // sign and exponent in the next two.
  TExtendedBits bits;
  std::memcpy(&bits.significand, &value_, sizeof bits.significand);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value_) + sizeof bits.significand,
              sizeof bits.signAndExponent);
  return bits;
}

}  // namespace morvena
