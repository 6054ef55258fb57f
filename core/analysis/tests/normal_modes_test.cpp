#include "analysis/normal_modes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "analysis/step_stability.h"
#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Equal masses m: the pendulums swing together at sqrt(g/l), or against each
// other at sqrt(g/l + 2k/(l m)).
struct TEqualMasses {
  const char* k;
  const char* m_g;
  const char* l_cm;
  double omegaSlow;
  double omegaFast;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TEqualMasses& c, std::ostream* out) {
  *out << "k = " << c.k << ", m = " << c.m_g << ", l = " << c.l_cm;
}

class EqualMasses : public ::testing::TestWithParam<TEqualMasses> {};

TEST_P(EqualMasses, SlowModeInPhaseFastModeInOppositePhase) {
  const TEqualMasses c = GetParam();
  const TTypedRun run = TypedRun(c.k, c.m_g, c.m_g, c.l_cm, "5", "0", "0", "0", "100");
  const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);

  ASSERT_EQ(modes.repetition, TRepetition::Distinct);
  const TMode& slow = modes.modes[0];
  const TMode& fast = modes.modes[1];
  ASSERT_EQ(slow.kind, TModeKind::Oscillating);
  ASSERT_EQ(fast.kind, TModeKind::Oscillating);
  EXPECT_NEAR(*slow.omega, c.omegaSlow, 1e-13 * c.omegaSlow);
  EXPECT_NEAR(*fast.omega, c.omegaFast, 1e-13 * c.omegaFast);
  EXPECT_NEAR(*slow.period, kTwoPi / c.omegaSlow, 1e-12);
  EXPECT_NEAR(slow.lambda.real(), -c.omegaSlow * c.omegaSlow, 1e-12 * c.omegaSlow * c.omegaSlow);
  EXPECT_EQ(slow.lambda.imag(), 0.0);
  EXPECT_NEAR((*slow.shape)[0], 1.0, 1e-14);
  EXPECT_NEAR((*slow.shape)[1], 1.0, 1e-14);
  EXPECT_NEAR((*fast.shape)[0], 1.0, 1e-14);
  EXPECT_NEAR((*fast.shape)[1], -1.0, 1e-14);
  ASSERT_TRUE(modes.beatPeriod);
  EXPECT_NEAR(*modes.beatPeriod, kTwoPi / (c.omegaFast - c.omegaSlow), 1e-9 * *modes.beatPeriod);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, EqualMasses,
    ::testing::Values(
        // defaults: g/l = 10, 2k/(l m) = 20
        TEqualMasses{"10", "1000", "100", std::sqrt(10.0), std::sqrt(30.0)},
        // g/l = 20, 2k/(l m) = 2 * 3 / (0.5 * 0.2) = 60
        TEqualMasses{"3", "200", "50", std::sqrt(20.0), std::sqrt(80.0)},
        // g/l = 4, 2k/(l m) = 200 / (2.5 * 4) = 20
        TEqualMasses{"100", "4000", "250", 2.0, std::sqrt(24.0)}),
    [](const auto& test) { return "k" + std::string(test.param.k) + "_m" + test.param.m_g + "_l" + test.param.l_cm; });

TEST(NormalModes, WithoutSpringBothPendulumsSwingAloneAtOneFrequencyAndDoNotBeat) {
  const TTypedRun run = TypedRun("0", "1000", "3000", "40", "5", "0", "0", "0", "100");
  const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);

  EXPECT_EQ(modes.repetition, TRepetition::RepeatedDiagonal);
  EXPECT_EQ(*modes.modes[0].omega, *modes.modes[1].omega);
  EXPECT_NEAR(*modes.modes[0].omega, std::sqrt(25.0), 1e-14);
  EXPECT_EQ(modes.modes[0].shape, (TModeShape{1.0, 0.0}));
  EXPECT_EQ(modes.modes[1].shape, (TModeShape{0.0, 1.0}));
  EXPECT_FALSE(modes.beatPeriod);
}

TEST(NormalModes, OppositeEqualMassesGiveOneRepeatedLambdaWithASingleShape) {
  // m2 = -m1: A + (g/l) I = (k/(l m1)) [[-1, 1], [-1, 1]] is not zero but
  // squares to zero. The rounded coefficients must not split lambda.
  for (const char* k : {"10", "7", "12345"}) {
    const TTypedRun run = TypedRun(k, "1000", "-1000", "100", "5", "0", "0", "0", "100");
    const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);

    SCOPED_TRACE(k);
    EXPECT_EQ(modes.repetition, TRepetition::RepeatedDefective);
    EXPECT_EQ(modes.modes[0].lambda, modes.modes[1].lambda);
    EXPECT_NEAR(modes.modes[0].lambda.real(), -10.0, 1e-12);
    EXPECT_EQ(modes.modes[0].kind, TModeKind::Oscillating);
    EXPECT_EQ(modes.modes[0].shape, (TModeShape{1.0, 1.0}));
    EXPECT_FALSE(modes.modes[1].shape);
    EXPECT_FALSE(modes.beatPeriod);
  }
}

// Cases whose modes do not all oscillate, or whose masses differ in sign.
struct TSpecialCase {
  const char* name;
  const char* k;
  const char* m1_g;
  const char* m2_g;
  TModeKind first;
  double firstLambda;
  TModeShape firstShape;
  TModeKind second;
  double secondLambda;
  TModeShape secondShape;
};

void PrintTo(const TSpecialCase& c, std::ostream* out) { *out << c.name; }

class SpecialModes : public ::testing::TestWithParam<TSpecialCase> {};

TEST_P(SpecialModes, EigenvaluesKindsAndShapes) {
  const TSpecialCase c = GetParam();
  const TTypedRun run = TypedRun(c.k, c.m1_g, c.m2_g, "100", "5", "0", "0", "0", "100");
  const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);

  EXPECT_EQ(modes.repetition, TRepetition::Distinct);
  EXPECT_EQ(modes.modes[0].kind, c.first);
  EXPECT_EQ(modes.modes[1].kind, c.second);
  EXPECT_NEAR(modes.modes[0].lambda.real(), c.firstLambda, 1e-12);
  EXPECT_NEAR(modes.modes[1].lambda.real(), c.secondLambda, 1e-12);
  EXPECT_EQ(modes.modes[0].lambda.imag(), 0.0);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR((*modes.modes[0].shape)[i], c.firstShape[i], 1e-14);
    EXPECT_NEAR((*modes.modes[1].shape)[i], c.secondShape[i], 1e-14);
  }
  EXPECT_EQ(modes.modes[0].omega.has_value(), c.first == TModeKind::Oscillating);
  EXPECT_FALSE(modes.beatPeriod.has_value() && c.first != TModeKind::Oscillating);

  const TStepStability stability = ComputeStepStability(modes, run.params.dt);
  EXPECT_EQ(stability.stable, c.first == TModeKind::Oscillating && c.second == TModeKind::Oscillating);
  EXPECT_EQ(stability.largestStableStep.has_value(), stability.stable);
}

// l = 1 m, so g/l = 10 and lambda = -10 - k (1/m1 + 1/m2).
INSTANTIATE_TEST_SUITE_P(
    ClosedForms, SpecialModes,
    ::testing::Values(
        // k = -20, equal masses: the opposite-phase mode grows.
        TSpecialCase{"NegativeSpringGrows", "-20", "1000", "1000", TModeKind::Growing, 30.0, {1.0, -1.0},
                     TModeKind::Oscillating, -10.0, {1.0, 1.0}},
        // k = -5: the opposite-phase mode neither swings nor grows.
        TSpecialCase{"NegativeSpringDrifts", "-5", "1000", "1000", TModeKind::Drifting, 0.0, {1.0, -1.0},
                     TModeKind::Oscillating, -10.0, {1.0, 1.0}},
        // m2 = -2 m1: 1/m1 + 1/m2 = 0.5, lambda = -15 with shape (1, 0.5).
        TSpecialCase{"OppositeMassesSwing", "10", "1000", "-2000", TModeKind::Oscillating, -10.0, {1.0, 1.0},
                     TModeKind::Oscillating, -15.0, {1.0, 0.5}},
        // m2 = -m1 / 2: 1/m1 + 1/m2 = -1, lambda = +10 with shape (1, 2) / 2.
        TSpecialCase{"OppositeMassesGrow", "20", "1000", "-500", TModeKind::Growing, 10.0, {0.5, 1.0},
                     TModeKind::Oscillating, -10.0, {1.0, 1.0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NormalModes, ComplexPairHasNoShapesAndComesPositiveImaginaryFirst) {
  // Not reachable from the fields (their A always has real eigenvalues), but
  // a coupling handed to the library directly may be a rotation.
  const TNormalModes modes = ComputeNormalModes(TCoupling{-1.0, 4.0, -4.0, -1.0});
  EXPECT_EQ(modes.modes[0].kind, TModeKind::Complex);
  EXPECT_EQ(modes.modes[1].kind, TModeKind::Complex);
  EXPECT_NEAR(modes.modes[0].lambda.real(), -1.0, 1e-14);
  EXPECT_NEAR(modes.modes[0].lambda.imag(), 4.0, 1e-14);
  EXPECT_NEAR(modes.modes[1].lambda.imag(), -4.0, 1e-14);
  EXPECT_FALSE(modes.modes[0].shape);
  EXPECT_FALSE(modes.modes[0].omega);
  EXPECT_FALSE(modes.beatPeriod);
  EXPECT_FALSE(ComputeStepStability(modes, 0.1).stable);
}

TEST(StepStability, DefaultsAreStableUpTo365MillisecondsAndGrowBeyond) {
  const TTypedRun run = DefaultRun();
  const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);
  const TStepStability stability = ComputeStepStability(modes, run.params.dt);

  EXPECT_TRUE(stability.stable);
  EXPECT_NEAR(*stability.largestStableStep, 2.0 / std::sqrt(30.0), 1e-15);
  EXPECT_NEAR(*stability.largestStableStep * 1000.0, 365.1, 0.05);
  EXPECT_EQ(stability.fastestMode, 1);
  EXPECT_NEAR(*stability.omegaDtMax, std::sqrt(30.0) * 0.1, 1e-15);
  EXPECT_NEAR(*stability.omegaDt[0], std::sqrt(10.0) * 0.1, 1e-15);
  // cos theta = 1 - (omega dt)^2 / 2 for each mode.
  for (std::size_t m = 0; m < 2; ++m) {
    const double omegaDt = *stability.omegaDt[m];
    const double theta = std::acos(1.0 - omegaDt * omegaDt / 2.0);
    EXPECT_NEAR(*stability.schemePeriod[m], kTwoPi * 0.1 / theta, 1e-9);
    // theta = 2 asin(omega dt / 2) > omega dt: the scheme swings faster.
    EXPECT_LT(*stability.schemePeriod[m], *modes.modes[m].period);
  }

  for (const auto& [t, stable] : {std::pair{"365", true}, std::pair{"366", false}}) {
    const TTypedRun step = TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", t);
    const TStepStability s = ComputeStepStability(ComputeNormalModes(step.simulation.coupling), step.params.dt);
    EXPECT_EQ(s.stable, stable) << t;
    EXPECT_EQ(s.schemePeriod[1].has_value(), stable) << t;
    EXPECT_TRUE(s.schemePeriod[0]) << t;
  }
}

}  // namespace
}  // namespace morvena
