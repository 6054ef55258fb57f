#pragma once
// Just enough of an MPFR number type to write the analysis's closed forms as
// formulas, for the references the tests hold the analysis against. Every
// number takes the precision in force when it is made (TBigPrecision), and
// the exponent range is MPFR's widest, so a growth far beyond the double
// range stays a number.

#include <mpfr.h>

#include <string>

namespace morvena::testing {

inline mpfr_prec_t& BigBits() {
  static mpfr_prec_t bits = 512;
  return bits;
}

// The precision of the numbers made while it lives.
class TBigPrecision {
 public:
  explicit TBigPrecision(mpfr_prec_t bits) : saved_(BigBits()) {
    BigBits() = bits;
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_set_emin(mpfr_get_emin_min());
  }
  ~TBigPrecision() { BigBits() = saved_; }
  TBigPrecision(const TBigPrecision&) = delete;
  TBigPrecision& operator=(const TBigPrecision&) = delete;

 private:
  mpfr_prec_t saved_;
};

class TBig {
 public:
  TBig(double value = 0.0) {  // NOLINT(google-explicit-constructor): exact
    mpfr_init2(v_, BigBits());
    mpfr_set_d(v_, value, MPFR_RNDN);
  }
  TBig(const TBig& other) {
    mpfr_init2(v_, mpfr_get_prec(other.v_));
    mpfr_set(v_, other.v_, MPFR_RNDN);
  }
  TBig& operator=(const TBig& other) {
    if (this != &other) {
      mpfr_set_prec(v_, mpfr_get_prec(other.v_));
      mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    return *this;
  }
  ~TBig() { mpfr_clear(v_); }

  double ToDouble() const { return mpfr_get_d(v_, MPFR_RNDN); }
  int Sign() const { return mpfr_sgn(v_); }
  bool IsZero() const { return mpfr_zero_p(v_) != 0; }
  // The value to `digits` significant digits, for messages.
  std::string Text(int digits = 20) const {
    char buffer[128];
    mpfr_snprintf(buffer, sizeof buffer, "%.*Rg", digits, v_);
    return buffer;
  }

  friend TBig operator+(const TBig& a, const TBig& b) { return Apply(mpfr_add, a, b); }
  friend TBig operator-(const TBig& a, const TBig& b) { return Apply(mpfr_sub, a, b); }
  friend TBig operator*(const TBig& a, const TBig& b) { return Apply(mpfr_mul, a, b); }
  friend TBig operator/(const TBig& a, const TBig& b) { return Apply(mpfr_div, a, b); }
  friend TBig operator-(const TBig& a) {
    TBig r;
    mpfr_neg(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  friend TBig Sqrt(const TBig& a) { return Apply(mpfr_sqrt, a); }
  friend TBig Abs(const TBig& a) { return Apply(mpfr_abs, a); }
  friend TBig Cos(const TBig& a) { return Apply(mpfr_cos, a); }
  friend TBig Sin(const TBig& a) { return Apply(mpfr_sin, a); }
  friend TBig Cosh(const TBig& a) { return Apply(mpfr_cosh, a); }
  friend TBig Sinh(const TBig& a) { return Apply(mpfr_sinh, a); }
  friend TBig Asin(const TBig& a) { return Apply(mpfr_asin, a); }
  friend TBig Hypot(const TBig& a, const TBig& b) { return Apply(mpfr_hypot, a, b); }
  friend TBig Atan2(const TBig& y, const TBig& x) { return Apply(mpfr_atan2, y, x); }
  friend TBig Max(const TBig& a, const TBig& b) { return a > b ? a : b; }
  static TBig Pi() {
    TBig r;
    mpfr_const_pi(r.v_, MPFR_RNDN);
    return r;
  }
  friend bool operator>(const TBig& a, const TBig& b) { return mpfr_greater_p(a.v_, b.v_) != 0; }
  friend bool operator<(const TBig& a, const TBig& b) { return mpfr_less_p(a.v_, b.v_) != 0; }
  friend bool operator<=(const TBig& a, const TBig& b) { return mpfr_lessequal_p(a.v_, b.v_) != 0; }
  friend bool operator==(const TBig& a, const TBig& b) { return mpfr_equal_p(a.v_, b.v_) != 0; }

 private:
  template <typename Operation>
  static TBig Apply(Operation operation, const TBig& a) {
    TBig r;
    operation(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  template <typename Operation>
  static TBig Apply(Operation operation, const TBig& a, const TBig& b) {
    TBig r;
    operation(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }

  mpfr_t v_;
};

}  // namespace morvena::testing
