#include "analysis/exact_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

using Real = long double;
using TState = std::array<Real, 4>;  // x1, x2, v1, v2

// An independent reference: the Taylor series of y' = [[0, I], [A, 0]] y,
// summed in long double over sub-steps short enough (|h M| <= 1/4) that
// thirty terms leave nothing of double size behind.
class TTaylorReference {
 public:
  TTaylorReference(const TCoupling& c, const TRunParams& p)
      : a_{static_cast<Real>(c.a11), static_cast<Real>(c.a12), static_cast<Real>(c.a21), static_cast<Real>(c.a22)},
        y_{p.x1_0, p.x2_0, p.v1, p.v2} {}

  TState Derivative(const TState& y) const {
    return {y[2], y[3], a_[0] * y[0] + a_[1] * y[1], a_[2] * y[0] + a_[3] * y[1]};
  }

  // Advances the state by dt and returns it.
  const TState& Advance(Real dt) {
    const Real norm = std::max({1.0L, std::fabs(a_[0]) + std::fabs(a_[1]), std::fabs(a_[2]) + std::fabs(a_[3])});
    const int pieces = std::max(1, static_cast<int>(std::ceil(4.0L * norm * dt)));
    const Real h = dt / pieces;
    for (int piece = 0; piece < pieces; ++piece) {
      TState term = y_;
      TState sum = y_;
      for (int j = 1; j <= 30; ++j) {
        const TState d = Derivative(term);
        for (std::size_t i = 0; i < 4; ++i) {
          term[i] = d[i] * h / j;
          sum[i] += term[i];
        }
      }
      y_ = sum;
    }
    return y_;
  }

 private:
  std::array<Real, 4> a_;
  TState y_;
};

struct TExactCase {
  const char* name;
  std::array<const char*, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TExactCase& c, std::ostream* out) { *out << c.name; }

class ExactAgainstTaylor : public ::testing::TestWithParam<TExactCase> {};

TEST_P(ExactAgainstTaylor, AgreesToTwelveDigitsOfTheAmplitudeAtEverySample) {
  const auto& f = GetParam().fields;
  const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
  const TExactSolution exact(run.params, run.simulation.coupling);
  const TExactSeries series = exact.Series(run.params.dt, kSampleCount);
  ASSERT_EQ(series.x1.size(), static_cast<std::size_t>(kSampleCount));

  TTaylorReference reference(run.simulation.coupling, run.params);
  std::array<Real, kSampleCount> r1{};
  std::array<Real, kSampleCount> r2{};
  r1[0] = run.params.x1_0;
  r2[0] = run.params.x2_0;
  for (std::size_t n = 1; n < r1.size(); ++n) {
    const TState& y = reference.Advance(run.params.dt);
    r1[n] = y[0];
    r2[n] = y[1];
  }
  Real amplitude = 0.0L;
  for (std::size_t n = 0; n < r1.size(); ++n) amplitude = std::max({amplitude, std::fabs(r1[n]), std::fabs(r2[n])});
  ASSERT_GT(amplitude, 0.0L);

  for (std::size_t n = 0; n < r1.size(); ++n) {
    EXPECT_LE(std::fabs(series.x1[n] - r1[n]), 1e-12L * amplitude) << "x1 at n = " << n;
    EXPECT_LE(std::fabs(series.x2[n] - r2[n]), 1e-12L * amplitude) << "x2 at n = " << n;
  }
  // At(t) is the same solution, reached by one exponential per time.
  for (const std::size_t n : {std::size_t{1}, std::size_t{37}, std::size_t{100}}) {
    const TDisplacement at = exact.At(static_cast<double>(n) * run.params.dt);
    EXPECT_LE(std::fabs(at[0] - r1[n]), 1e-12L * amplitude) << "At, x1 at n = " << n;
    EXPECT_LE(std::fabs(at[1] - r2[n]), 1e-12L * amplitude) << "At, x2 at n = " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCase, ExactAgainstTaylor,
    ::testing::Values(TExactCase{"Defaults", {"10", "1000", "1000", "100", "5", "0", "0", "0", "100"}},
                    TExactCase{"UnequalMassesMoving", {"25", "300", "1700", "60", "-3", "12", "4", "-7", "40"}},
                    TExactCase{"NoSpring", {"0", "1000", "2000", "100", "5", "3", "-2", "0", "100"}},
                    TExactCase{"StepBeyondStableLimit", {"10", "1000", "1000", "100", "5", "0", "0", "0", "366"}},
                    TExactCase{"NegativeSpringGrows", {"-20", "1000", "1000", "100", "5", "0", "0", "0", "100"}},
                    TExactCase{"NegativeSpringDrifts", {"-5", "1000", "1000", "100", "5", "0", "-5", "4", "100"}},
                    TExactCase{"OppositeMassesSwing", {"10", "1000", "-2000", "100", "5", "0", "0", "0", "100"}},
                    TExactCase{"OppositeMassesGrow", {"20", "1000", "-500", "100", "5", "0", "0", "0", "100"}},
                    TExactCase{"OppositeEqualMasses", {"10", "1000", "-1000", "100", "5", "0", "0", "2", "100"}},
                    TExactCase{"ZeroStep", {"10", "1000", "1000", "100", "5", "7", "0", "0", "0"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ExactSolution, OppositeEqualMassesGrowLinearlyAsTheClosedFormSays) {
  // m2 = -m1, v = 0: A = -w^2 I + N with N = c [[-1, 1], [-1, 1]], N^2 = 0, so
  // x(t) = cos(w t) x0 + t sin(w t) / (2 w) N x0: a swing whose size grows
  // in proportion to t.
  const TTypedRun run = TypedRun("10", "1000", "-1000", "100", "5", "0", "0", "0", "100");
  const TExactSolution exact(run.params, run.simulation.coupling);
  const double w = std::sqrt(10.0);
  const double c = 10.0;
  const double x0 = 0.05;
  double largest = 0.0;
  for (const double t : {0.0, 0.3, 1.7, 10.0, 55.5, 200.0}) {
    const double secular = t * std::sin(w * t) / (2.0 * w) * (-c * x0);
    const TDisplacement x = exact.At(t);
    const double scale = x0 * (1.0 + c * t / (2.0 * w));
    EXPECT_NEAR(x[0], std::cos(w * t) * x0 + secular, 1e-12 * scale) << "t = " << t;
    EXPECT_NEAR(x[1], secular, 1e-12 * scale) << "t = " << t;
    largest = std::max(largest, std::fabs(x[1]));
  }
  // By t = 200 s the second pendulum, which starts at rest, swings about
  // 200 / (2 sqrt 10) * 10 * 0.05 = 15.8 m wide.
  EXPECT_GT(largest, 10.0);
}

TEST(ExactSolution, NonFiniteCouplingGivesNaNInsteadOfHanging) {
  const TExactSolution exact(TCoupling{INFINITY, 0.0, 0.0, -1.0}, {1.0, 0.0}, {0.0, 0.0});
  EXPECT_TRUE(std::isnan(exact.At(1.0)[0]));
  EXPECT_TRUE(std::isnan(exact.Series(0.1, 3).x1[2]));
}

}  // namespace
}  // namespace morvena
