#include "analysis/energy.h"

#include <gtest/gtest.h>

#include <ostream>

#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

struct TStartEnergy {
  const char* name;
  std::array<const char*, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t
  double joules;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TStartEnergy& c, std::ostream* out) { *out << c.name; }

class StartEnergy : public ::testing::TestWithParam<TStartEnergy> {};

TEST_P(StartEnergy, IsTheHandComputedEnergyOfTheStartValues) {
  const auto& f = GetParam().fields;
  const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
  const TEnergy energy = ComputeEnergy(run.params, run.simulation.x1, run.simulation.x2);
  ASSERT_TRUE(energy.atStart);
  EXPECT_DOUBLE_EQ(*energy.atStart, GetParam().joules);
}

INSTANTIATE_TEST_SUITE_P(
    HandCases, StartEnergy,
    ::testing::Values(
        // 1/2 (g/l) m1 x1^2 + 1/2 (k/l) x1^2 = 1/2 * 10 * 0.0025 + 1/2 * 10 * 0.0025
        TStartEnergy{"Defaults", {"10", "1000", "1000", "100", "5", "0", "0", "0", "100"}, 0.025},
        // only motion: 1/2 * 0.5 kg * (0.2 m/s)^2
        TStartEnergy{"OnlyVelocity", {"10", "500", "1000", "100", "0", "20", "0", "0", "100"}, 0.01},
        // spring unstretched: 1/2 * (10 / 2) * (1 + 2) * 0.1^2
        TStartEnergy{"EqualDisplacements", {"50", "1000", "2000", "200", "10", "0", "10", "0", "100"}, 0.075},
        // gravity 1/2 * 10 * 2 * 0.01 = 0.1, spring 1/2 * 10 * 0.2^2 = 0.2
        TStartEnergy{"OppositeDisplacements", {"10", "1000", "1000", "100", "10", "0", "-10", "0", "100"}, 0.3},
        // a negative mass counts negatively: 1/2 * (-1) * 0.3^2 + 1/2 * 1 * 0.1^2
        TStartEnergy{"NegativeMass", {"0", "-1000", "1000", "100", "0", "30", "0", "10", "100"}, -0.04}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Energy, SchemeKeepsItWithinTenPercentInsideTheStableLimitButNotBeyond) {
  const TTypedRun stable = DefaultRun();
  const TEnergy kept = ComputeEnergy(stable.params, stable.simulation.x1, stable.simulation.x2);
  ASSERT_TRUE(kept.largestDrift);
  // The central-difference velocities are off by about (omega dt)^2 / 6 of
  // the fast mode, some 5 %: the drift is that, not a growing loss.
  EXPECT_LT(*kept.largestDrift, 0.1);
  EXPECT_GT(*kept.largestDrift, 0.0);
  for (const auto& e : kept.atSample) EXPECT_TRUE(e);

  const TTypedRun grows = TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "366");
  const TEnergy lost = ComputeEnergy(grows.params, grows.simulation.x1, grows.simulation.x2);
  ASSERT_TRUE(lost.largestDrift);
  EXPECT_GT(*lost.largestDrift, 10.0);
}

TEST(Energy, ValuesThatDoNotExistOrLeaveTheDoubleRangeAreEmpty) {
  // dt = 0: no velocities, so no energy at the samples and no drift.
  const TTypedRun still = TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "0");
  const TEnergy noStep = ComputeEnergy(still.params, still.simulation.x1, still.simulation.x2);
  EXPECT_TRUE(noStep.atStart);
  EXPECT_FALSE(noStep.atSample[0]);
  EXPECT_FALSE(noStep.largestDrift);

  // Nothing moves: the start energy is 0 and a drift relative to it is none.
  const TTypedRun rest = TypedRun("10", "1000", "1000", "100", "0", "0", "0", "0", "100");
  const TEnergy atRest = ComputeEnergy(rest.params, rest.simulation.x1, rest.simulation.x2);
  EXPECT_EQ(atRest.atStart, 0.0);
  EXPECT_EQ(atRest.atSample[50], 0.0);
  EXPECT_FALSE(atRest.largestDrift);

  // Samples of 1e200 m square beyond the double range.
  TSampleArray huge{};
  huge.fill(1e200);
  huge[51] = -1e200;
  const TEnergy overflow = ComputeEnergy(DefaultRun().params, huge, huge);
  EXPECT_TRUE(overflow.atStart);
  EXPECT_FALSE(overflow.atSample[50]);
  EXPECT_FALSE(overflow.largestDrift);
}

TEST(EnergyShares, OfAHandMadeRampAreTheHandComputedShares) {
  // x1 = n cm at sample n, x2 = 0, on the default pendulums (1 kg, 1 m, k = 10
  // N/m, dt = 0.1 s): v1 = 0.1 m/s at every sample, so at sample n the first
  // holds 1/2 * 0.01 + 1/2 * 10 * (0.01 n)^2 J, the spring 1/2 * 10 * (0.01 n)^2 J.
  const TRunParams params = DefaultRun().params;
  TSampleArray ramp{};
  for (std::size_t n = 0; n < ramp.size(); ++n) ramp[n] = 0.01 * static_cast<double>(n);
  const TSampleArray still{};
  const TEnergySharesSeries shares = ComputeEnergyShares(params, ramp, still);
  for (const int n : {1, 10, 99}) {
    const std::optional<TEnergyShares>& at = shares[static_cast<std::size_t>(n - 1)];
    ASSERT_TRUE(at) << "sample " << n;
    EXPECT_NEAR(at->first, 0.005 + 5e-4 * n * n, 1e-15) << "sample " << n;
    EXPECT_EQ(at->second, 0.0) << "sample " << n;
    EXPECT_NEAR(at->spring, 5e-4 * n * n, 1e-15) << "sample " << n;
  }
}

TEST(EnergyShares, AddUpToTheEnergyAndPassFromTheFirstPendulumToTheSecondInHalfABeat) {
  const TTypedRun run = DefaultRun();
  const TEnergy energy = ComputeEnergy(run.params, run.simulation.x1, run.simulation.x2);
  const TEnergySharesSeries shares = ComputeEnergyShares(run.params, run.simulation.x1, run.simulation.x2);
  for (std::size_t i = 0; i < shares.size(); ++i) {
    ASSERT_TRUE(shares[i] && energy.atSample[i]) << "sample " << i + 1;
    EXPECT_NEAR(shares[i]->first + shares[i]->second + shares[i]->spring, *energy.atSample[i], 1e-15)
        << "sample " << i + 1;
  }

  // At the start the first pendulum holds nearly all of it. The beat period
  // is 2.714 s: the second's own energy is largest near half of it, 1.357 s
  // (sample 13 or 14 at 0.1 s a sample), and there it holds the most.
  EXPECT_GT(shares[0]->first, 10.0 * shares[0]->second);
  std::size_t fullest = 0;
  for (std::size_t i = 0; i < 27; ++i) {
    if (shares[i]->second > shares[fullest]->second) fullest = i;
  }
  const std::size_t sample = fullest + 1;
  EXPECT_GE(sample, 12u);
  EXPECT_LE(sample, 15u);
  EXPECT_GT(shares[fullest]->second, 10.0 * shares[fullest]->first);
}

TEST(EnergyShares, AreEmptyWithoutAStepOrBeyondTheDoubleRange) {
  const TTypedRun still = TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "0");
  EXPECT_FALSE(ComputeEnergyShares(still.params, still.simulation.x1, still.simulation.x2)[0]);

  TSampleArray huge{};
  huge.fill(1e200);
  const TEnergySharesSeries overflow = ComputeEnergyShares(DefaultRun().params, huge, TSampleArray{});
  EXPECT_FALSE(overflow[50]);
}

}  // namespace
}  // namespace morvena
