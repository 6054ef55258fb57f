#include "analysis/step_stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "analysis/normal_modes.h"
#include "analysis/tests/analysis_test_support.h"

namespace morvena {
namespace {

using testing::TTypedRun;
using testing::TypedRun;

// Equal masses of 1 kg on l = 1 m: omega is sqrt(10) in phase and
// sqrt(10 + 2k) against each other. k = 27 makes the fast omega exactly 8, so
// a step of 250 ms (exactly 0.25 s) puts omega dt exactly on the limit 2.
struct TStepCase {
  const char* name;
  const char* k;
  const char* t_ms;
  double omegaFast;
  bool stable;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TStepCase& c, std::ostream* out) { *out << c.name; }

// The scheme turns by theta = 2 asin(omega |dt| / 2) a step, which exists for
// 0 < omega |dt| <= 2; at the limit theta = pi and the period is 2 |dt|.
std::optional<double> SchemePeriod(double omega, double dt) {
  const double omegaDt = omega * std::fabs(dt);
  if (omegaDt <= 0.0 || omegaDt > 2.0) return std::nullopt;
  return 2.0 * std::numbers::pi * std::fabs(dt) / (2.0 * std::asin(omegaDt / 2.0));
}

void ExpectNear(const std::optional<double>& actual, const std::optional<double>& expected, const char* what) {
  ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
  if (expected) {
    EXPECT_NEAR(*actual, *expected, 1e-12 * std::fabs(*expected)) << what;
  }
}

class StepStabilityTable : public ::testing::TestWithParam<TStepCase> {};

// The largest stable step is the fast mode's 2 / omega whatever the step; a
// negative step is its magnitude, since the scheme holds dt only as dt^2.
TEST_P(StepStabilityTable, MatchesTheClosedForms) {
  const TStepCase c = GetParam();
  const TTypedRun run = TypedRun(c.k, "1000", "1000", "100", "5", "0", "0", "0", c.t_ms);
  const TStepStability s = ComputeStepStability(ComputeNormalModes(run.simulation.coupling), run.params.dt);
  const double dt = std::stod(c.t_ms) / 1000.0;
  const double omegaSlow = std::sqrt(10.0);

  EXPECT_EQ(s.stable, c.stable);
  ASSERT_TRUE(s.largestStableStep);
  EXPECT_NEAR(*s.largestStableStep, 2.0 / c.omegaFast, 1e-15);
  EXPECT_EQ(s.fastestMode, 1);
  ExpectNear(s.omegaDt[0], omegaSlow * std::fabs(dt), "slow omega dt");
  ExpectNear(s.omegaDt[1], c.omegaFast * std::fabs(dt), "fast omega dt");
  ExpectNear(s.omegaDtMax, c.omegaFast * std::fabs(dt), "largest omega dt");
  ExpectNear(s.schemePeriod[0], SchemePeriod(omegaSlow, dt), "slow period of the scheme");
  ExpectNear(s.schemePeriod[1], SchemePeriod(c.omegaFast, dt), "fast period of the scheme");
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, StepStabilityTable,
    ::testing::Values(TStepCase{"ZeroStep", "10", "0", std::sqrt(30.0), true},
                    TStepCase{"NegativeStep", "10", "-100", std::sqrt(30.0), true},
                    TStepCase{"DefaultStep", "10", "100", std::sqrt(30.0), true},
                    TStepCase{"JustBeyondTheLimit", "10", "366", std::sqrt(30.0), false},
                    TStepCase{"NegativeJustBeyondTheLimit", "10", "-366", std::sqrt(30.0), false},
                    TStepCase{"ExactlyOnTheLimit", "27", "250", 8.0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The boundary row above means something only if omega dt is 2 to the last
// bit; on the limit the recurrence has the double root -1 and its samples
// grow in proportion to the step count, so it is not stable.
TEST(StepStability, TheBoundaryCaseIsExactlyOnTheLimit) {
  const TTypedRun run = TypedRun("27", "1000", "1000", "100", "5", "0", "0", "0", "250");
  const TStepStability s = ComputeStepStability(ComputeNormalModes(run.simulation.coupling), run.params.dt);
  ASSERT_TRUE(s.omegaDtMax);
  EXPECT_EQ(*s.omegaDtMax, 2.0);
  EXPECT_EQ(s.largestStableStep, 0.25);
  EXPECT_EQ(s.schemePeriod[1], 0.5);
  EXPECT_FALSE(s.stable);
}

}  // namespace
}  // namespace morvena
