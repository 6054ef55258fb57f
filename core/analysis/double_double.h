#pragma once
// Double-double numbers: the unevaluated sum hi + lo of two doubles, with
// |lo| at most half an ulp of hi, about 106 bits. Built from the error-free
// transformations of double arithmetic only (Knuth's TwoSum, Dekker's split
// product), so no fused multiply-add is needed and none is trusted.
//
// Every build's double arithmetic is IEEE binary64 rounded to nearest (SSE2
// on x86-64, where the x87 holds only long double; the FPU on ARM64;
// WebAssembly's own), and the build contracts nothing into fused operations
// (-ffp-contract=off), so every function here gives the same bits on every
// processor: what the analysis computes with them agrees between builds to
// the bit.
//
// The sums and products are the accurate algorithms analysed by Joldes,
// Muller and Popescu (ACM TOMS 44(2), 2017): relative errors of at most
// 3u^2 (sum of two double-doubles), 2u^2 (double-double plus double),
// 7u^2 (product), u = 2^-53. A value that leaves the double range becomes
// +-infinity or NaN in hi, with lo 0, as a double would; nothing throws.

#include <cmath>
#include <initializer_list>

namespace morvena {

struct TDoubleDouble {
  double hi = 0.0;
  double lo = 0.0;

  constexpr TDoubleDouble() = default;
  // Exact: every double is a double-double.
  constexpr TDoubleDouble(double value) : hi(value) {}  // NOLINT(google-explicit-constructor)
  constexpr TDoubleDouble(double high, double low) : hi(high), lo(low) {}

  friend bool operator==(const TDoubleDouble&, const TDoubleDouble&) = default;
};

// a + b exactly, as hi = fl(a + b) and lo the rounding error.
[[gnu::always_inline]] inline TDoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  if (!std::isfinite(s)) return {s, 0.0};
  const double bb = s - a;
  const double err = (a - (s - bb)) + (b - bb);
  return {s, err};
}

// The same where |a| >= |b| (or a = 0): three operations instead of six.
[[gnu::always_inline]] inline TDoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  if (!std::isfinite(s)) return {s, 0.0};
  const double err = b - (s - a);
  return {s, err};
}

// a = hi + lo exactly, each half of 26 bits (Veltkamp's split), for |a| up
// to 2^995, where a times the splitter is still a double.
[[gnu::always_inline]] inline TDoubleDouble Split(double a) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double c = kSplitter * a;
  const double high = c - (c - a);
  const double low = a - high;
  return {high, low};
}

// The product of two doubles of which one is too large to split: the other
// is small enough to take its power of two.
TDoubleDouble TwoProductOfLarge(double a, double b);

// a * b exactly (Dekker), short of underflow; near the top of the double
// range only the rounded product.
[[gnu::always_inline]] inline TDoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  if (!(std::fabs(p) <= 0x1p1000) || std::fabs(a) > 0x1p995 || std::fabs(b) > 0x1p995) [[unlikely]] {
    return TwoProductOfLarge(a, b);
  }
  const TDoubleDouble x = Split(a);
  const TDoubleDouble y = Split(b);
  const double err = (((x.hi * y.hi - p) + x.hi * y.lo) + x.lo * y.hi) + x.lo * y.lo;
  return {p, err};
}

[[gnu::always_inline]] inline TDoubleDouble operator-(TDoubleDouble a) { return {-a.hi, -a.lo}; }

[[gnu::always_inline]] inline TDoubleDouble operator+(TDoubleDouble x, double y) {
  const TDoubleDouble s = TwoSum(x.hi, y);
  if (!std::isfinite(s.hi)) return s;
  const double v = x.lo + s.lo;
  return FastTwoSum(s.hi, v);
}

[[gnu::always_inline]] inline TDoubleDouble operator+(TDoubleDouble x, TDoubleDouble y) {
  const TDoubleDouble s = TwoSum(x.hi, y.hi);
  if (!std::isfinite(s.hi)) return s;
  const TDoubleDouble t = TwoSum(x.lo, y.lo);
  const double c = s.lo + t.hi;
  const TDoubleDouble v = FastTwoSum(s.hi, c);
  const double w = t.lo + v.lo;
  return FastTwoSum(v.hi, w);
}

[[gnu::always_inline]] inline TDoubleDouble operator+(double x, TDoubleDouble y) { return y + x; }
[[gnu::always_inline]] inline TDoubleDouble operator-(TDoubleDouble x, TDoubleDouble y) { return x + (-y); }
[[gnu::always_inline]] inline TDoubleDouble operator-(TDoubleDouble x, double y) { return x + (-y); }
[[gnu::always_inline]] inline TDoubleDouble operator-(double x, TDoubleDouble y) { return (-y) + x; }

[[gnu::always_inline]] inline TDoubleDouble operator*(TDoubleDouble x, double y) {
  const TDoubleDouble c = TwoProduct(x.hi, y);
  if (!std::isfinite(c.hi)) return c;
  const double low = x.lo * y;
  const TDoubleDouble t = FastTwoSum(c.hi, low);
  const double tail = t.lo + c.lo;
  return FastTwoSum(t.hi, tail);
}

[[gnu::always_inline]] inline TDoubleDouble operator*(double x, TDoubleDouble y) { return y * x; }

[[gnu::always_inline]] inline TDoubleDouble operator*(TDoubleDouble x, TDoubleDouble y) {
  const TDoubleDouble c = TwoProduct(x.hi, y.hi);
  if (!std::isfinite(c.hi)) return c;
  const double crossed = (x.hi * y.lo) + (x.lo * y.hi);
  const double tail = c.lo + crossed;
  return FastTwoSum(c.hi, tail);
}

// Long division to three digits of double: relative error of a few u^2.
[[gnu::always_inline]] inline TDoubleDouble operator/(TDoubleDouble x, TDoubleDouble y) {
  const double q1 = x.hi / y.hi;
  if (!std::isfinite(q1) || q1 == 0.0) return {q1, 0.0};
  const TDoubleDouble r1 = x - y * q1;
  const double q2 = r1.hi / y.hi;
  const TDoubleDouble r2 = r1 - y * q2;
  const double q3 = r2.hi / y.hi;
  return FastTwoSum(q1, q2) + q3;
}

inline double ToDouble(TDoubleDouble x) { return std::isfinite(x.hi) ? x.hi + x.lo : x.hi; }

inline long double ToLongDouble(TDoubleDouble x) {
  return std::isfinite(x.hi) ? static_cast<long double>(x.hi) + static_cast<long double>(x.lo) : x.hi;
}

inline bool IsFinite(TDoubleDouble x) { return std::isfinite(x.hi); }

[[gnu::always_inline]] inline TDoubleDouble Abs(TDoubleDouble x) { return x.hi < 0.0 ? -x : x; }

// x 2^exponent, exact short of overflow and underflow.
[[gnu::always_inline]] inline TDoubleDouble ScaledByPowerOfTwo(TDoubleDouble x, int exponent) {
  if (exponent == 0) return x;
  return {std::ldexp(x.hi, exponent), std::ldexp(x.lo, exponent)};
}

inline bool operator<(TDoubleDouble x, TDoubleDouble y) { return x.hi < y.hi || (x.hi == y.hi && x.lo < y.lo); }
inline bool operator>(TDoubleDouble x, TDoubleDouble y) { return y < x; }

// The square root, from the double's root and one Newton step: a few u^2.
// NaN below 0.
TDoubleDouble Sqrt(TDoubleDouble x);

// The sum of up to 16 doubles (exact products split by TwoProduct, say),
// formed exactly and then rounded to double-double once: however much the
// terms cancel, the result is as accurate relative to itself as a
// double-double can be.
TDoubleDouble SumOf(std::initializer_list<double> terms);

// pi and 2 pi to double-double precision.
inline constexpr TDoubleDouble kPi{3.141592653589793116, 1.2246467991473532072e-16};
inline constexpr TDoubleDouble kTwoPi{6.283185307179586232, 2.4492935982947064143e-16};

}  // namespace morvena
