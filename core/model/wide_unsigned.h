#pragma once
// A 128-bit unsigned integer for the software extended arithmetic: the
// compiler's own `unsigned __int128` where it has one, two 64-bit halves
// everywhere else. Only what the arithmetic needs: the halves, shifts,
// addition, subtraction, comparison, the full product of two 64-bit numbers
// and the division of a 128-bit number by a 64-bit one.
//
// Both forms are always compiled, so that a test on a compiler with the
// built-in type can hold the portable one against it.

#include <bit>
#include <compare>
#include <cstdint>

namespace morvena {

// The portable form: two 64-bit halves.
class TWidePortable {
 public:
  constexpr TWidePortable() = default;
  constexpr TWidePortable(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }

  // Shifts by 0 to 127 bits.
  friend constexpr TWidePortable operator<<(TWidePortable x, int shift) {
    if (shift == 0) return x;
    if (shift >= 64) return {x.low_ << (shift - 64), 0};
    return {(x.high_ << shift) | (x.low_ >> (64 - shift)), x.low_ << shift};
  }
  friend constexpr TWidePortable operator>>(TWidePortable x, int shift) {
    if (shift == 0) return x;
    if (shift >= 64) return {0, x.high_ >> (shift - 64)};
    return {x.high_ >> shift, (x.low_ >> shift) | (x.high_ << (64 - shift))};
  }
  friend constexpr TWidePortable operator+(TWidePortable a, TWidePortable b) {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
  }
  friend constexpr TWidePortable operator-(TWidePortable a, TWidePortable b) {
    return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
  }
  friend constexpr TWidePortable operator|(TWidePortable a, TWidePortable b) {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr std::strong_ordering operator<=>(TWidePortable a, TWidePortable b) {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }
  friend constexpr bool operator==(TWidePortable, TWidePortable) = default;

  // a * b, exactly: four products of 32-bit halves.
  static constexpr TWidePortable Product(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kHalf = 0xFFFFFFFF;
    const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
    const std::uint64_t highLow = (a >> 32) * (b & kHalf);
    const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (lowLow >> 32) + (highLow & kHalf) + (lowHigh & kHalf);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
  }

  // The quotient and remainder of this number by a divisor above its high
  // half (so that the quotient fits 64 bits): two steps of schoolbook
  // division in 32-bit digits, each estimated from the divisor's top digit
  // and corrected, after normalising the divisor to its top bit.
  constexpr void DivideBy(std::uint64_t divisor, std::uint64_t& quotient, std::uint64_t& remainder) const {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(divisor);
    const std::uint64_t d = divisor << shift;
    const std::uint64_t dHigh = d >> 32;
    const std::uint64_t dLow = d & (kBase - 1);
    const std::uint64_t numeratorHigh = shift == 0 ? high_ : (high_ << shift) | (low_ >> (64 - shift));
    const std::uint64_t numeratorLow = low_ << shift;
    const std::uint64_t digit1 = numeratorLow >> 32;
    const std::uint64_t digit0 = numeratorLow & (kBase - 1);

    std::uint64_t q1 = numeratorHigh / dHigh;
    std::uint64_t r = numeratorHigh - q1 * dHigh;
    while (q1 >= kBase || q1 * dLow > ((r << 32) | digit1)) {
      --q1;
      r += dHigh;
      if (r >= kBase) break;
    }
    const std::uint64_t partial = ((numeratorHigh << 32) | digit1) - q1 * d;

    std::uint64_t q0 = partial / dHigh;
    r = partial - q0 * dHigh;
    while (q0 >= kBase || q0 * dLow > ((r << 32) | digit0)) {
      --q0;
      r += dHigh;
      if (r >= kBase) break;
    }
    quotient = (q1 << 32) | q0;
    remainder = (((partial << 32) | digit0) - q0 * d) >> shift;
  }

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)

// The built-in form: the same operations on the compiler's 128-bit type.
class TWideBuiltin {
  __extension__ using TUInt128 = unsigned __int128;

 public:
  constexpr TWideBuiltin() = default;
  constexpr TWideBuiltin(std::uint64_t high, std::uint64_t low)
      : value_((static_cast<TUInt128>(high) << 64) | low) {}

  constexpr std::uint64_t High() const { return static_cast<std::uint64_t>(value_ >> 64); }
  constexpr std::uint64_t Low() const { return static_cast<std::uint64_t>(value_); }

  friend constexpr TWideBuiltin operator<<(TWideBuiltin x, int shift) { return Of(x.value_ << shift); }
  friend constexpr TWideBuiltin operator>>(TWideBuiltin x, int shift) { return Of(x.value_ >> shift); }
  friend constexpr TWideBuiltin operator+(TWideBuiltin a, TWideBuiltin b) { return Of(a.value_ + b.value_); }
  friend constexpr TWideBuiltin operator-(TWideBuiltin a, TWideBuiltin b) { return Of(a.value_ - b.value_); }
  friend constexpr TWideBuiltin operator|(TWideBuiltin a, TWideBuiltin b) { return Of(a.value_ | b.value_); }
  friend constexpr std::strong_ordering operator<=>(TWideBuiltin a, TWideBuiltin b) { return a.value_ <=> b.value_; }
  friend constexpr bool operator==(TWideBuiltin, TWideBuiltin) = default;

  static constexpr TWideBuiltin Product(std::uint64_t a, std::uint64_t b) {
    return Of(static_cast<TUInt128>(a) * b);
  }

  constexpr void DivideBy(std::uint64_t divisor, std::uint64_t& quotient, std::uint64_t& remainder) const {
    quotient = static_cast<std::uint64_t>(value_ / divisor);
    remainder = Low() - quotient * divisor;
  }

 private:
  static constexpr TWideBuiltin Of(TUInt128 value) {
    TWideBuiltin x;
    x.value_ = value;
    return x;
  }

  TUInt128 value_ = 0;
};

using TWide = TWideBuiltin;

#else

using TWide = TWidePortable;

#endif

}  // namespace morvena
