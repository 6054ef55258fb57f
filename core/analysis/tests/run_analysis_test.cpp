#include "analysis/run_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

TEST(RunAnalysis, DefaultRunFitsTogether) {
  const TTypedRun run = DefaultRun();
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);

  EXPECT_NEAR(*analysis.modes.beatPeriod, 2.0 * std::numbers::pi / (std::sqrt(30.0) - std::sqrt(10.0)), 1e-12);
  EXPECT_TRUE(analysis.stability.stable);
  EXPECT_EQ(analysis.exactX1[0], 0.05);
  EXPECT_EQ(analysis.exactX2[0], 0.0);
  // The deviation is the largest of |x[n] - exact| and is small but not zero
  // for a stable step of a tenth of the fast period.
  double largest = 0.0;
  for (std::size_t n = 0; n < run.simulation.x1.size(); ++n) {
    largest = std::max({largest, std::fabs(run.simulation.x1[n] - analysis.exactX1[n]),
                        std::fabs(run.simulation.x2[n] - analysis.exactX2[n])});
  }
  ASSERT_TRUE(analysis.largestDeviation);
  EXPECT_NEAR(*analysis.largestDeviation, largest, 1e-17);
  EXPECT_GT(*analysis.largestDeviation, 1e-4);
  EXPECT_LT(*analysis.largestDeviation, 0.05);
}

TEST(RunAnalysis, SamplesBeyondTheDoubleRangeOfTheExactSolutionLeaveDeviationEmpty) {
  // A hand-made run whose samples reach 1e200: every figure that cannot be a
  // double is empty, and nothing throws.
  TTypedRun run = DefaultRun();
  run.simulation.x1.fill(1e200);
  run.simulation.x1[100] = INFINITY;
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  EXPECT_FALSE(analysis.largestDeviation);
  EXPECT_FALSE(analysis.energy.atSample[98]);
  EXPECT_TRUE(analysis.stability.stable);
}

TEST(RunAnalysis, ExtremeFieldsFinishWithoutThrowing) {
  // The largest spring on the shortest pendulums: omega dt near 21, and the
  // samples grow about 430-fold a step to some 1e261 m, whose energy leaves
  // the double range while the exact solution stays a swing of 1 cm.
  const TTypedRun run = TypedRun("2147483647", "1000000", "1000000", "1", "1", "0", "0", "0", "1");
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  EXPECT_FALSE(analysis.stability.stable);
  EXPECT_NEAR(*analysis.stability.omegaDtMax, 20.7, 0.1);
  EXPECT_GT(std::fabs(run.simulation.x1[99]), 1e200);
  EXPECT_FALSE(analysis.energy.atSample[98]);
  EXPECT_FALSE(analysis.energy.largestDrift);
  EXPECT_LE(std::fabs(analysis.exactX1[100]), 0.0100001);
  EXPECT_GT(*analysis.largestDeviation, 1e200);
}

}  // namespace
}  // namespace morvena
