#include "model/mpfr_extended.h"

#include <cmath>
#include <cstdint>

#include <gmp.h>
#include <mpfr.h>

namespace morvena {
namespace {

using TKind = MpfrExtended::TKind;
using TParts = MpfrExtended::TParts;

constexpr mpfr_prec_t kPrecision = 64;
// MPFR writes a number as 0.1bbb... * 2^e. The largest extended value lies
// just below 2^16384; the smallest subnormal, 2^-16445, is 0.1 * 2^-16444.
// With that least exponent, mpfr_subnormalize rounds the values below the
// smallest normal number, 2^-16382 = 0.1 * 2^-16381, to whole multiples of
// 2^-16445, as the format's subnormals are.
constexpr mpfr_exp_t kLeastExponent = -16444;
constexpr mpfr_exp_t kGreatestExponent = 16384;
// The exponent bias of the 80-bit format and its exponent field for
// infinities and NaNs.
constexpr int kBias = 16383;
constexpr std::uint16_t kSpecialExponent = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

static_assert(GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "a 64-bit significand is one 64-bit limb");
static_assert(sizeof(long) == sizeof(std::int64_t), "mpfr_get_si returns the 64-bit whole number");

// The exponent range is a per-thread setting of the library; every operation
// sets it, so no other user of MPFR in the process can leave it changed.
void UseExtendedRange() {
  mpfr_set_emin(kLeastExponent);
  mpfr_set_emax(kGreatestExponent);
}

int MpfrKindOf(const TParts& parts) {
  int kind = MPFR_ZERO_KIND;
  switch (parts.kind) {
    case TKind::Zero:
      kind = MPFR_ZERO_KIND;
      break;
    case TKind::Regular:
      kind = MPFR_REGULAR_KIND;
      break;
    case TKind::Infinity:
      kind = MPFR_INF_KIND;
      break;
    case TKind::NaN:
      kind = MPFR_NAN_KIND;
      break;
  }
  return parts.negative ? -kind : kind;
}

// An MPFR number over a significand of its own: operations on it allocate
// nothing. Not copyable, since MPFR points at the member.
class TNumber {
 public:
  TNumber() { mpfr_custom_init_set(number_, MPFR_ZERO_KIND, 0, kPrecision, &limb_); }
  explicit TNumber(const MpfrExtended& x) {
    const TParts parts = x.Parts();
    limb_ = parts.significand;
    mpfr_custom_init_set(number_, MpfrKindOf(parts), parts.exponent, kPrecision, &limb_);
  }
  TNumber(const TNumber&) = delete;
  TNumber& operator=(const TNumber&) = delete;

  mpfr_ptr Get() { return number_; }
  mpfr_srcptr Get() const { return number_; }

  MpfrExtended ToExtended() const {
    TParts parts;
    parts.negative = mpfr_signbit(number_) != 0;
    if (mpfr_nan_p(number_)) {
      parts.kind = TKind::NaN;
    } else if (mpfr_inf_p(number_)) {
      parts.kind = TKind::Infinity;
    } else if (mpfr_zero_p(number_)) {
      parts.kind = TKind::Zero;
    } else {
      parts.kind = TKind::Regular;
      parts.exponent = static_cast<std::int32_t>(mpfr_get_exp(number_));
      parts.significand = limb_;
    }
    return MpfrExtended(parts);
  }

 private:
  mp_limb_t limb_ = 0;
  mpfr_t number_;
};

// The result of an operation that left its correctly rounded 64-bit result
// and ternary value in `result`, rounded again into the subnormal range where
// it lies there (MPFR uses the ternary value to avoid a double rounding).
MpfrExtended Subnormalized(TNumber& result, int ternary) {
  mpfr_subnormalize(result.Get(), ternary, MPFR_RNDN);
  return result.ToExtended();
}

template <typename Operation>
MpfrExtended Binary(Operation operation, MpfrExtended a, MpfrExtended b) {
  UseExtendedRange();
  const TNumber x(a);
  const TNumber y(b);
  TNumber result;
  return Subnormalized(result, operation(result.Get(), x.Get(), y.Get(), MPFR_RNDN));
}

// The same decisions as the native backend's, on the operands' kinds: an
// invalid operation is a NaN made from non-NaN operands, an overflow an
// infinity made from finite ones.
void CheckNonFiniteResult(const MpfrExtended& result, const MpfrExtended& a, const MpfrExtended& b) {
  if (a.IsNaN() || b.IsNaN()) {
    return;
  }
  if (result.IsNaN()) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  if (a.IsFinite() && b.IsFinite()) {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
}

void CheckUnusualQuotient(const MpfrExtended& a, const MpfrExtended& b) {
  if (a.IsNaN() || b.IsNaN()) {
    return;
  }
  if (b.IsZero()) {
    if (a.IsZero()) {
      throw TFloatingPointFault(TFaultKind::InvalidOperation);
    }
    if (a.IsFinite()) {
      throw TFloatingPointFault(TFaultKind::DivisionByZero);
    }
    return;  // inf / 0 is an exact infinity
  }
  if (a.IsInfinite() && b.IsInfinite()) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
}

}  // namespace

MpfrExtended::MpfrExtended(double value) {
  UseExtendedRange();
  TNumber number;
  mpfr_set_d(number.Get(), value, MPFR_RNDN);
  *this = number.ToExtended();
}

MpfrExtended::MpfrExtended(std::int32_t value) {
  UseExtendedRange();
  TNumber number;
  mpfr_set_si(number.Get(), value, MPFR_RNDN);
  *this = number.ToExtended();
}

MpfrExtended MpfrExtended::FromBinary(std::uint64_t significand, int exponent) {
  UseExtendedRange();
  TNumber number;
  mpfr_set_ui(number.Get(), significand, MPFR_RNDN);
  return Subnormalized(number, mpfr_mul_2si(number.Get(), number.Get(), exponent, MPFR_RNDN));
}

TExtendedBits MpfrExtended::Bits() const {
  const std::uint16_t sign = negative_ ? kSignBit : 0;
  switch (kind_) {
    case TKind::Zero:
      return {sign, 0};
    case TKind::Infinity:
      return {static_cast<std::uint16_t>(sign | kSpecialExponent), kIntegerBit};
    case TKind::NaN:
      return {static_cast<std::uint16_t>(sign | kSpecialExponent), kIntegerBit | kQuietBit};
    case TKind::Regular:
      break;
  }
  // The value is 1.bbb... * 2^(exponent - 1) with the integer bit explicit;
  // below the normal range the format keeps exponent field 0 and shifts the
  // significand right instead.
  const int biased = exponent_ - 1 + kBias;
  if (biased >= 1) {
    return {static_cast<std::uint16_t>(sign | biased), significand_};
  }
  return {sign, significand_ >> (1 - biased)};
}

MpfrExtended operator+(MpfrExtended a, MpfrExtended b) {
  const MpfrExtended sum = Binary(mpfr_add, a, b);
  if (!sum.IsFinite()) [[unlikely]] {
    CheckNonFiniteResult(sum, a, b);
  }
  return sum;
}

MpfrExtended operator-(MpfrExtended a, MpfrExtended b) { return a + (-b); }

MpfrExtended operator*(MpfrExtended a, MpfrExtended b) {
  const MpfrExtended product = Binary(mpfr_mul, a, b);
  if (!product.IsFinite()) [[unlikely]] {
    CheckNonFiniteResult(product, a, b);
  }
  return product;
}

MpfrExtended operator/(MpfrExtended a, MpfrExtended b) {
  if (b.IsZero() || !a.IsFinite() || !b.IsFinite()) [[unlikely]] {
    CheckUnusualQuotient(a, b);
  }
  const MpfrExtended quotient = Binary(mpfr_div, a, b);
  if (quotient.IsInfinite() && a.IsFinite()) [[unlikely]] {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
  return quotient;
}

std::partial_ordering operator<=>(MpfrExtended a, MpfrExtended b) {
  if (a.IsNaN() || b.IsNaN()) {
    return std::partial_ordering::unordered;
  }
  UseExtendedRange();
  const TNumber x(a);
  const TNumber y(b);
  const int order = mpfr_cmp(x.Get(), y.Get());
  if (order < 0) return std::partial_ordering::less;
  if (order > 0) return std::partial_ordering::greater;
  return std::partial_ordering::equivalent;
}

MpfrExtended Sqrt(MpfrExtended x) {
  if (x < MpfrExtended()) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  UseExtendedRange();
  const TNumber operand(x);
  TNumber root;
  return Subnormalized(root, mpfr_sqrt(root.Get(), operand.Get(), MPFR_RNDN));
}

std::int64_t RoundNearestEven(MpfrExtended x) {
  const MpfrExtended twoTo63 = MpfrExtended::FromBinary(1, 63);
  const MpfrExtended halfBelowTwoTo63 = MpfrExtended::FromBinary(~std::uint64_t{0}, -1);
  // As in the native backend: what rounds into [-2^63, 2^63) fits; the test
  // also catches NaN, which compares false.
  if (!(x >= -twoTo63 && x < halfBelowTwoTo63)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  UseExtendedRange();
  const TNumber number(x);
  return mpfr_get_si(number.Get(), MPFR_RNDN);
}

double Store(MpfrExtended x) {
  UseExtendedRange();
  const TNumber number(x);
  const double stored = mpfr_get_d(number.Get(), MPFR_RNDN);
  if (std::isinf(stored) && x.IsFinite()) [[unlikely]] {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
  return stored;
}

}  // namespace morvena
