#include "model/soft_extended.h"

#include <cstdint>
#include <utility>

#include "model/wide_unsigned.h"

namespace morvena {
namespace {

// A value's bits as another type of the same size: std::bit_cast, which the
// C++ library of the WebAssembly toolchain (emscripten 3.1.6) lacks, is this
// compiler built-in in both GCC and clang.
template <typename TTo, typename TFrom>
constexpr TTo BitCast(const TFrom& from) {
  static_assert(sizeof(TTo) == sizeof(TFrom));
  return __builtin_bit_cast(TTo, from);
}

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// Half of the last place, as the low 64 bits below a significand.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
// A finite value is significand * 2^(field - kLastPlaceOffset), with field 1
// for the subnormals (exponent field 0): the last place of the smallest
// normal value and of every subnormal is 2^-16445.
constexpr int kLastPlaceOffset = 16446;
constexpr int kInfiniteField = SoftExtended::kExponentField;

constexpr std::uint16_t SignOf(bool negative) { return negative ? SoftExtended::kSignBit : 0; }

constexpr SoftExtended Zero(bool negative) { return SoftExtended::OfBits({SignOf(negative), 0}); }

constexpr SoftExtended Infinity(bool negative) {
  return SoftExtended::OfBits({static_cast<std::uint16_t>(SignOf(negative) | kInfiniteField), kIntegerBit});
}

// A finite nonzero value as significand * 2^exponent, the significand's top
// bit set (subnormals are normalised here, their exponent going below the
// format's range).
struct TUnpacked {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;
};

TUnpacked Unpack(SoftExtended x) {
  const TExtendedBits bits = x.Bits();
  const int field = bits.signAndExponent & SoftExtended::kExponentField;
  const int shift = std::countl_zero(bits.significand);
  return {x.IsNegative(), (field == 0 ? 1 : field) - kLastPlaceOffset - shift, bits.significand << shift};
}

bool MagnitudeBelow(const TUnpacked& a, const TUnpacked& b) {
  return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

int LeadingZeros(TWide x) {
  return x.High() != 0 ? std::countl_zero(x.High()) : 64 + std::countl_zero(x.Low());
}

// x shifted right, with every bit shifted out folded into the last bit: that
// keeps whether anything lay below the rounding point, which is all that
// rounding to nearest needs of it.
TWide ShiftedRightSticky(TWide x, int shift) {
  if (shift == 0) return x;
  if (shift >= 128) return {0, x == TWide() ? 0u : 1u};
  const bool lost = (x << (128 - shift)) != TWide();
  return (x >> shift) | TWide(0, lost ? 1 : 0);
}

// The high half of x rounded to nearest, ties to even, on the low half.
std::uint64_t RoundedHigh(TWide x) {
  const std::uint64_t high = x.High();
  const std::uint64_t low = x.Low();
  return (low > kHalf || (low == kHalf && (high & 1) != 0)) ? high + 1 : high;
}

// The one rounding of every operation: the exact value
// (m.High() + m.Low() / 2^64) * 2^exponent, m's top bit set and any bits
// beyond m folded into its last bit, to the nearest extended value. Below the
// normal range the significand is first shifted to the subnormals' fixed last
// place, so that it is rounded once, there. Beyond the range: an infinity.
SoftExtended Rounded(bool negative, int exponent, TWide m) {
  int field = exponent + kLastPlaceOffset;
  if (field < 1) {
    m = ShiftedRightSticky(m, 1 - field);
    field = 0;
  }
  std::uint64_t significand = RoundedHigh(m);
  if (significand == 0 && m.High() != 0) {
    // Rounded up out of the 64 bits: 2^64 is 2^63 with the next exponent.
    significand = kIntegerBit;
    ++field;
  } else if (field == 0 && (significand & kIntegerBit) != 0) {
    // The largest subnormals round up to the smallest normal value.
    field = 1;
  }
  if (field >= kInfiniteField) return Infinity(negative);
  return SoftExtended::OfBits({static_cast<std::uint16_t>(SignOf(negative) | field), significand});
}

SoftExtended Quieted(SoftExtended nan) {
  TExtendedBits bits = nan.Bits();
  bits.significand |= kQuietBit;
  return SoftExtended::OfBits(bits);
}

// The NaN an operation with a NaN operand gives: of two, the one with the
// larger significand.
SoftExtended PropagatedNaN(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() && b.IsNaN()) {
    return Quieted((a.Bits().significand | kQuietBit) >= (b.Bits().significand | kQuietBit) ? a : b);
  }
  return Quieted(a.IsNaN() ? a : b);
}

// A result made from finite operands: an infinity is the overflow fault.
SoftExtended FromFiniteOperands(SoftExtended result) {
  if (!result.IsFinite()) [[unlikely]] {
    throw TFloatingPointFault(TFaultKind::Overflow);
  }
  return result;
}

SoftExtended NonFiniteSum(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  if (a.IsInfinite() && b.IsInfinite() && a.IsNegative() != b.IsNegative()) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  return a.IsInfinite() ? a : b;
}

SoftExtended NonFiniteProduct(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
  if (a.IsZero() || b.IsZero()) throw TFloatingPointFault(TFaultKind::InvalidOperation);
  return Infinity(a.IsNegative() != b.IsNegative());
}

// The root of a 128-bit number, one bit at a time, and what is left over.
std::uint64_t IntegerSquareRoot(TWide radicand, TWide& remainder) {
  std::uint64_t root = 0;
  TWide rest;
  for (int pair = 63; pair >= 0; --pair) {
    rest = (rest << 2) | TWide(0, (radicand >> (2 * pair)).Low() & 3);
    const TWide trial = (TWide(0, root) << 2) | TWide(0, 1);
    root <<= 1;
    if (rest >= trial) {
      rest = rest - trial;
      root |= 1;
    }
  }
  remainder = rest;
  return root;
}

}  // namespace

SoftExtended::SoftExtended(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = fraction == 0 ? Infinity(negative)
                          : OfBits({static_cast<std::uint16_t>(SignOf(negative) | kInfiniteField),
                                    kIntegerBit | kQuietBit | (fraction << 11)});
    return;
  }
  if (field == 0) {
    if (fraction == 0) {
      *this = Zero(negative);
      return;
    }
    // A double subnormal, fraction * 2^-1074, is a normal extended value.
    const int shift = std::countl_zero(fraction);
    *this = OfBits({static_cast<std::uint16_t>(SignOf(negative) | (kLastPlaceOffset - 1074 - shift)),
                    fraction << shift});
    return;
  }
  // (2^52 + fraction) * 2^(field - 1075), with the significand moved up 11 bits.
  *this = OfBits({static_cast<std::uint16_t>(SignOf(negative) | (field - 1075 - 11 + kLastPlaceOffset)),
                  kIntegerBit | (fraction << 11)});
}

SoftExtended::SoftExtended(std::int32_t value) {
  if (value == 0) return;
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const int shift = std::countl_zero(magnitude);
  bits_ = {static_cast<std::uint16_t>(SignOf(negative) | (kLastPlaceOffset - shift)), magnitude << shift};
}

SoftExtended SoftExtended::FromBinary(std::uint64_t significand, int exponent) {
  if (significand == 0) return {};
  // Far beyond either end of the range every exponent gives the same result;
  // keep the arithmetic on it small.
  constexpr int kFar = 1 << 20;
  exponent = exponent < -kFar ? -kFar : exponent > kFar ? kFar : exponent;
  const int shift = std::countl_zero(significand);
  return Rounded(false, exponent - shift, TWide(significand << shift, 0));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (!a.IsFinite() || !b.IsFinite()) [[unlikely]] {
    return NonFiniteSum(a, b);
  }
  if (a.IsZero()) {
    // -0 + -0 is -0; every other sum of zeros is +0.
    return b.IsZero() ? Zero(a.IsNegative() && b.IsNegative()) : b;
  }
  if (b.IsZero()) return a;
  TUnpacked larger = Unpack(a);
  TUnpacked smaller = Unpack(b);
  if (MagnitudeBelow(larger, smaller)) std::swap(larger, smaller);
  // The larger significand with 64 bits below it, the smaller one aligned to
  // it; whatever falls off the end is kept as the last bit.
  const TWide big(larger.significand, 0);
  const TWide small = ShiftedRightSticky(TWide(smaller.significand, 0), larger.exponent - smaller.exponent);
  if (larger.negative == smaller.negative) {
    const TWide sum = big + small;
    if (sum < big) {
      // Carried out of the 128 bits: one place up. The bit shifted out is 0:
      // a carry needs the operands less than 64 places apart, and then the
      // smaller one's last bit lies at least that many places up.
      return FromFiniteOperands(Rounded(larger.negative, larger.exponent + 1, (sum >> 1) | TWide(kIntegerBit, 0)));
    }
    return FromFiniteOperands(Rounded(larger.negative, larger.exponent, sum));
  }
  // An exact cancellation is +0. A cancellation of more than one leading bit
  // happens only when the operands were less than two places apart, with
  // nothing shifted out, so the shift left below moves only exact bits.
  const TWide difference = big - small;
  if (difference == TWide()) return Zero(false);
  const int shift = LeadingZeros(difference);
  return Rounded(larger.negative, larger.exponent - shift, difference << shift);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (!a.IsFinite() || !b.IsFinite()) [[unlikely]] {
    return NonFiniteProduct(a, b);
  }
  const bool negative = a.IsNegative() != b.IsNegative();
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  // The exact product of two significands in [2^63, 2^64) lies in
  // [2^126, 2^128): at most one place to normalise.
  TWide product = TWide::Product(x.significand, y.significand);
  int exponent = x.exponent + y.exponent + 64;
  if (product.High() < kIntegerBit) {
    product = product << 1;
    --exponent;
  }
  return FromFiniteOperands(Rounded(negative, exponent, product));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  if (!a.IsFinite() || !b.IsFinite() || b.IsZero()) [[unlikely]] {
    if (a.IsNaN() || b.IsNaN()) return PropagatedNaN(a, b);
    if (b.IsZero()) {
      if (a.IsZero()) throw TFloatingPointFault(TFaultKind::InvalidOperation);
      if (a.IsFinite()) throw TFloatingPointFault(TFaultKind::DivisionByZero);
      return Infinity(negative);  // inf / 0 is an exact infinity
    }
    if (a.IsInfinite()) {
      if (b.IsInfinite()) throw TFloatingPointFault(TFaultKind::InvalidOperation);
      return Infinity(negative);
    }
    return Zero(negative);  // finite / inf
  }
  if (a.IsZero()) return Zero(negative);
  const TUnpacked x = Unpack(a);
  const TUnpacked y = Unpack(b);
  // The dividend is placed so that the quotient has exactly 64 bits.
  const bool dividendAtLeast = x.significand >= y.significand;
  const TWide dividend = dividendAtLeast ? TWide(x.significand >> 1, x.significand << 63) : TWide(x.significand, 0);
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
  dividend.DivideBy(y.significand, quotient, remainder);
  // Below the quotient's last place: nothing, less than a half or more. The
  // exact quotient is never halfway: 2 x.significand 2^k = (2 q + 1) y.significand
  // would give x.significand an odd factor of more than 64 bits.
  std::uint64_t below = 0;
  if (remainder != 0) below = remainder < y.significand - remainder ? 1 : kHalf | 1;
  const int exponent = x.exponent - y.exponent - (dividendAtLeast ? 63 : 64);
  return FromFiniteOperands(Rounded(negative, exponent, TWide(quotient, below)));
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
  if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
  if (a.IsNegative() != b.IsNegative()) {
    return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
  }
  // Exponent field first, then significand: the order of the magnitudes.
  const TExtendedBits x = a.Bits();
  const TExtendedBits y = b.Bits();
  const int ex = x.signAndExponent & SoftExtended::kExponentField;
  const int ey = y.signAndExponent & SoftExtended::kExponentField;
  std::partial_ordering magnitude = ex != ey ? ex <=> ey : x.significand <=> y.significand;
  return a.IsNegative() ? 0 <=> magnitude : magnitude;
}

SoftExtended Sqrt(SoftExtended x) {
  if (x.IsNaN()) return Quieted(x);
  if (x.IsZero()) return x;  // sqrt(-0) is -0
  if (x.IsNegative()) throw TFloatingPointFault(TFaultKind::InvalidOperation);
  if (x.IsInfinite()) return x;
  const TUnpacked u = Unpack(x);
  // A radicand in [2^126, 2^128) with an even exponent, so that the root has
  // 64 bits and half the exponent.
  const bool even = u.exponent % 2 == 0;
  const TWide radicand = even ? TWide(u.significand, 0) : TWide(u.significand >> 1, u.significand << 63);
  TWide remainder;
  const std::uint64_t root = IntegerSquareRoot(radicand, remainder);
  // The exact root is never halfway between two integers ((r + 1/2)^2 is
  // not a whole number); it lies above r + 1/2 when the remainder exceeds r.
  std::uint64_t below = 0;
  if (remainder != TWide()) below = remainder > TWide(0, root) ? kHalf | 1 : 1;
  return Rounded(false, (u.exponent - (even ? 64 : 63)) / 2, TWide(root, below));
}

std::int64_t RoundNearestEven(SoftExtended x) {
  static const SoftExtended twoTo63 = SoftExtended::FromBinary(1, 63);
  static const SoftExtended halfBelowTwoTo63 = SoftExtended::FromBinary(~std::uint64_t{0}, -1);
  // As in the other backends: what rounds into [-2^63, 2^63) fits; the test
  // also catches NaN, which compares false.
  if (!(x >= -twoTo63 && x < halfBelowTwoTo63)) {
    throw TFloatingPointFault(TFaultKind::InvalidOperation);
  }
  if (x.IsZero()) return 0;
  const TUnpacked u = Unpack(x);
  // In range, the exponent is at most 0 (2^63 itself is only reached as -2^63).
  const std::uint64_t magnitude = RoundedHigh(ShiftedRightSticky(TWide(u.significand, 0), -u.exponent));
  return static_cast<std::int64_t>(u.negative ? std::uint64_t{0} - magnitude : magnitude);
}

double Store(SoftExtended x) {
  const TExtendedBits bits = x.Bits();
  const std::uint64_t sign = x.IsNegative() ? std::uint64_t{1} << 63 : 0;
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
  constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
  if (!x.IsFinite()) {
    // An infinity stays one; a NaN keeps the top of its significand.
    const std::uint64_t fraction = x.IsNaN() ? ((bits.significand | kQuietBit) >> 11) & kFractionMask : 0;
    return BitCast<double>(sign | kDoubleInfinity | fraction);
  }
  if (x.IsZero()) return BitCast<double>(sign);
  const TUnpacked u = Unpack(x);
  // The exponent of the leading bit decides between a normal double (53
  // bits) and a subnormal one (whole multiples of 2^-1074), each rounded
  // once from the extended value.
  int leading = u.exponent + 63;
  if (leading >= -1022) {
    std::uint64_t significand = RoundedHigh(TWide(u.significand >> 11, u.significand << 53));
    if (significand == std::uint64_t{1} << 53) {
      significand >>= 1;
      ++leading;
    }
    if (leading > 1023) [[unlikely]] {
      throw TFloatingPointFault(TFaultKind::Overflow);
    }
    return BitCast<double>(sign | (static_cast<std::uint64_t>(leading + 1023) << 52) |
                                 (significand & kFractionMask));
  }
  // Rounding up to 2^52 units of 2^-1074 gives the bits of the smallest
  // normal double, as it should.
  const std::uint64_t units = RoundedHigh(ShiftedRightSticky(TWide(u.significand, 0), -u.exponent - 1074));
  return BitCast<double>(sign | units);
}

}  // namespace morvena
