// The modes' amplitudes and phases held against the same closed forms worked
// in MPFR to 50 significant digits, from the same stored coefficients and
// start values, on 40 runs of the window's fields.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "analysis/mode_amplitudes.h"
#include "analysis/run_analysis.h"
#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

// 50 decimal digits need 167 bits.
constexpr mpfr_prec_t kBits = 170;

// Just enough of a number type to write the closed forms as formulas.
class TBig {
 public:
  TBig(double value = 0.0) {
    mpfr_init2(v_, kBits);
    mpfr_set_d(v_, value, MPFR_RNDN);
  }
  TBig(const TBig& other) {
    mpfr_init2(v_, kBits);
    mpfr_set(v_, other.v_, MPFR_RNDN);
  }
  TBig& operator=(const TBig& other) {
    mpfr_set(v_, other.v_, MPFR_RNDN);
    return *this;
  }
  ~TBig() { mpfr_clear(v_); }

  double ToDouble() const { return mpfr_get_d(v_, MPFR_RNDN); }
  int Sign() const { return mpfr_sgn(v_); }

  friend TBig operator+(const TBig& a, const TBig& b) { return Apply(mpfr_add, a, b); }
  friend TBig operator-(const TBig& a, const TBig& b) { return Apply(mpfr_sub, a, b); }
  friend TBig operator*(const TBig& a, const TBig& b) { return Apply(mpfr_mul, a, b); }
  friend TBig operator/(const TBig& a, const TBig& b) { return Apply(mpfr_div, a, b); }
  friend TBig operator-(const TBig& a) { return TBig(0.0) - a; }
  friend TBig Sqrt(const TBig& a) {
    TBig r;
    mpfr_sqrt(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  friend TBig Abs(const TBig& a) {
    TBig r;
    mpfr_abs(r.v_, a.v_, MPFR_RNDN);
    return r;
  }
  friend TBig Hypot(const TBig& a, const TBig& b) { return Apply(mpfr_hypot, a, b); }
  friend TBig Atan2(const TBig& y, const TBig& x) { return Apply(mpfr_atan2, y, x); }
  friend bool operator>(const TBig& a, const TBig& b) { return mpfr_greater_p(a.v_, b.v_) != 0; }

 private:
  template <typename Operation>
  static TBig Apply(Operation operation, const TBig& a, const TBig& b) {
    TBig r;
    operation(r.v_, a.v_, b.v_, MPFR_RNDN);
    return r;
  }

  mpfr_t v_;
};

struct TReferenceMode {
  bool swings = false;
  double first = 0.0;   // A, m, or the cosh coefficient C
  double second = 0.0;  // phi, rad, or the sinh coefficient S, m
};

// The modes of [[a11, a12], [a21, a22]] largest lambda first, their shapes
// from the larger row of A - lambda I with the larger component 1, the start
// split into them by Cramer's rule, and each coordinate's amplitude and
// phase (or cosh and sinh coefficients).
std::array<TReferenceMode, 2> ReferenceOf(const TRunParams& p, const TCoupling& c) {
  const TBig a11 = c.a11, a12 = c.a12, a21 = c.a21, a22 = c.a22;
  const TBig half = (a11 - a22) / TBig(2.0);
  const TBig discriminant = half * half + a12 * a21;
  EXPECT_GT(discriminant.Sign(), 0);
  const TBig mean = (a11 + a22) / TBig(2.0);
  const std::array<TBig, 2> lambda{mean + Sqrt(discriminant), mean - Sqrt(discriminant)};
  std::array<std::array<TBig, 2>, 2> shape;
  for (std::size_t m = 0; m < 2; ++m) {
    const TBig p1 = a11 - lambda[m], q1 = a12, p2 = a21, q2 = a22 - lambda[m];
    const bool firstRow = !(Abs(p2) + Abs(q2) > Abs(p1) + Abs(q1));
    const TBig u = firstRow ? q1 : q2;
    const TBig w = firstRow ? -p1 : -p2;
    const TBig larger = Abs(w) > Abs(u) ? w : u;
    shape[m] = {u / larger, w / larger};
  }
  const TBig det = shape[0][0] * shape[1][1] - shape[1][0] * shape[0][1];
  const auto coordinates = [&](const TBig& x1, const TBig& x2) {
    return std::array<TBig, 2>{(x1 * shape[1][1] - shape[1][0] * x2) / det,
                               (shape[0][0] * x2 - x1 * shape[0][1]) / det};
  };
  const std::array<TBig, 2> q = coordinates(p.x1_0, p.x2_0);
  const std::array<TBig, 2> rate = coordinates(p.v1, p.v2);
  std::array<TReferenceMode, 2> result;
  for (std::size_t m = 0; m < 2; ++m) {
    if (lambda[m].Sign() < 0) {
      const TBig omega = Sqrt(-lambda[m]);
      const TBig s = -rate[m] / omega;
      result[m] = {true, Hypot(q[m], s).ToDouble(), Atan2(s, q[m]).ToDouble()};
    } else {
      result[m] = {false, q[m].ToDouble(), (rate[m] / Sqrt(lambda[m])).ToDouble()};
    }
  }
  return result;
}

// The window's fields of 40 runs: positive masses, most with a spring that
// pulls, some with one that pushes hard enough for the fast mode to grow.
std::vector<TTypedRun> ReferenceRuns() {
  std::mt19937 random(20270101u);
  const auto in = [&random](int low, int high) {
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<TTypedRun> runs;
  for (int i = 0; i < 40; ++i) {
    const std::string k = i % 4 == 3 ? in(-200, -50) : in(1, 200);
    runs.push_back(TypedRun(k, in(200, 5000), in(200, 5000), in(10, 300), in(-30, 30), in(-60, 60), in(-30, 30),
                            in(-60, 60), "100"));
  }
  return runs;
}

TEST(ModeStartsReference, AgreeWithFiftyDigitClosedFormsOnFortyRuns) {
  int growing = 0;
  for (const TTypedRun& run : ReferenceRuns()) {
    const std::array<TReferenceMode, 2> reference = ReferenceOf(run.params, run.simulation.coupling);
    const std::optional<TModeStarts> starts = AnalyseRun(run.params, run.simulation).modeStarts;
    SCOPED_TRACE(std::to_string(run.params.k) + " N/m, m1 " + std::to_string(run.params.m1) + " kg, x1 " +
                 std::to_string(run.params.x1_0) + " m");
    ASSERT_TRUE(starts);
    double scale = 0.0;
    for (const TReferenceMode& mode : reference) {
      scale = std::max({scale, std::fabs(mode.first), mode.swings ? 0.0 : std::fabs(mode.second)});
    }
    const double tolerance = 1e-12 * scale;
    for (std::size_t m = 0; m < 2; ++m) {
      const TModeStart& start = (*starts)[m];
      const TReferenceMode& expected = reference[m];
      if (expected.swings) {
        ASSERT_EQ(start.kind, TModeKind::Oscillating);
        EXPECT_NEAR(*start.amplitude, expected.first, tolerance);
        // A phase is as sharp as its amplitude is large.
        const double turn = std::remainder(*start.phase - expected.second, 2.0 * std::numbers::pi);
        EXPECT_LE(std::fabs(turn) * expected.first, tolerance) << *start.phase << " against " << expected.second;
      } else {
        ++growing;
        ASSERT_EQ(start.kind, TModeKind::Growing);
        EXPECT_NEAR(*start.coshCoefficient, expected.first, tolerance);
        EXPECT_NEAR(*start.sinhCoefficient, expected.second, tolerance);
      }
    }
  }
  EXPECT_EQ(growing, 10);
}

}  // namespace
}  // namespace morvena
