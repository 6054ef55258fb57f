#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <random>

#include "model/extended.h"
#include "model/pendulum.h"
#include "model/recurrence.h"
#include "model/tests/x87_steps.h"
#include "model/tests/fault_of.h"

namespace morvena {
namespace {

// The window's initial fields: k = 10 N/m, m1 = m2 = 1000 g, l = 100 cm,
// x1 = 5 cm, v1 = x2 = v2 = 0, t = 100 ms.
TRunParams DefaultParams() {
  TRunParams p;
  p.k = 10;
  p.l = 1.0;
  p.m1 = 1.0;
  p.m2 = 1.0;
  p.x1_0 = 0.05;
  p.dt = 0.1;
  return p;
}

std::optional<TFaultKind> FaultOf(const TRunParams& p) {
  return testing::FaultOf([&p] { (void)Simulate(p); });
}

// |actual - expected| within `relative` of expected.
::testing::AssertionResult CloseTo(double actual, double expected, double relative) {
  if (std::fabs(actual - expected) <= relative * std::fabs(expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << relative << " of " << expected;
}

TEST(PendulumTest, DefaultRunMatchesTheHandComputedSeries) {
  const TSimulation run = Simulate(DefaultParams());
  EXPECT_EQ(run.coupling, (TCoupling{-20.0, 10.0, 10.0, -20.0}));
  EXPECT_TRUE(CloseTo(run.T, 19.8691765316, 1e-11));

  // Early rows are exact decimals the doubles approximate to within 1e-15.
  const struct {
    int n;
    double x1, x2;
  } exactRows[] = {
      {0, 0.05, 0},          {1, 0.05, 0},          {2, 0.04, 0.005},
      {3, 0.0225, 0.013},    {4, 0.0018, 0.02065},  {5, -0.017195, 0.02435},
      {10, -0.0113512536, -0.03889208795},
  };
  for (const auto& row : exactRows) {
    EXPECT_NEAR(run.x1[row.n], row.x1, 1e-15) << "x1[" << row.n << "]";
    EXPECT_NEAR(run.x2[row.n], row.x2, 1e-15) << "x2[" << row.n << "]";
  }
  const struct {
    int n;
    double x1, x2;
  } laterRows[] = {
      {50, -0.0432171580222, -0.00741659003521},
      {99, 0.0166858036993, 0.0334820544825},
      {100, 0.0307236622754, 0.0190830420458},
  };
  for (const auto& row : laterRows) {
    EXPECT_TRUE(CloseTo(run.x1[row.n], row.x1, 1e-11)) << "x1[" << row.n << "]";
    EXPECT_TRUE(CloseTo(run.x2[row.n], row.x2, 1e-11)) << "x2[" << row.n << "]";
  }
}

TEST(PendulumTest, TheValueOfTDependsOnTheLengthAlone) {
  const struct {
    double l;
    double T;
  } cases[] = {{0.01, 198.691765316}, {2.5, 12.5663706144}, {10.0, 6.28318530718}, {40.0, 3.14159265359}};
  for (const auto& c : cases) {
    TRunParams p = DefaultParams();
    p.l = c.l;
    p.k = -7;
    p.m1 = 0.3;
    p.dt = 0.0;
    EXPECT_TRUE(CloseTo(Simulate(p).T, c.T, 1e-11)) << "l = " << c.l;
  }
  // 2 pi is held to 64 bits; with l = 10 m the root is exactly 1.
  TRunParams p = DefaultParams();
  p.l = 10.0;
  EXPECT_EQ(Simulate(p).T, static_cast<double>(6.283185307179586477L));
  // The model's constant, 0xC.90FDAA22168C235p-1, is 2 pi rounded to 64 bits
  // (where long double has 64 bits: elsewhere both literals keep more).
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    EXPECT_EQ(0xC.90FDAA22168C235p-1L, 6.283185307179586477L);
  }
}

TEST(PendulumTest, EachPendulumIsCoupledThroughItsOwnMassAndTheLength) {
  TRunParams p = DefaultParams();
  p.m1 = 0.5;
  p.m2 = 2.0;
  p.l = 2.0;
  const TSimulation run = Simulate(p);
  EXPECT_EQ(run.coupling, (TCoupling{-15.0, 10.0, 2.5, -7.5}));
  EXPECT_TRUE(CloseTo(run.T, 14.0496294621, 1e-11));
  EXPECT_NEAR(run.x1[2], 0.0425, 1e-15);
  EXPECT_NEAR(run.x2[2], 0.00125, 1e-15);
  EXPECT_NEAR(run.x1[3], 0.02875, 1e-15);
  EXPECT_NEAR(run.x2[3], 0.00346875, 1e-15);
}

TEST(PendulumTest, WithoutTheSpringThePendulumsSwingApart) {
  TRunParams p = DefaultParams();
  p.k = 0;
  const TSimulation run = Simulate(p);
  EXPECT_EQ(run.coupling, (TCoupling{-10.0, 0.0, 0.0, -10.0}));
  for (const double x : run.x2) EXPECT_EQ(x, 0.0);
  EXPECT_NEAR(run.x1[2], 0.045, 1e-15);
  EXPECT_NEAR(run.x1[3], 0.0355, 1e-15);
  EXPECT_TRUE(CloseTo(run.x1[100], 0.0498067043211, 1e-11));
}

// Both series advance from the previous step: with x2[n] computed from the
// new x1[n] instead of x1[n-1], neither symmetry would hold exactly.
TEST(PendulumTest, SymmetricStartsStaySymmetricToTheLastBit) {
  TRunParams uncoupled = DefaultParams();
  uncoupled.k = 0;
  const TSimulation alone = Simulate(uncoupled);

  TRunParams together = DefaultParams();
  together.x2_0 = 0.05;
  const TSimulation inPhase = Simulate(together);
  EXPECT_EQ(inPhase.x1, inPhase.x2);
  EXPECT_EQ(inPhase.x1, alone.x1);

  TRunParams opposite = DefaultParams();
  opposite.x2_0 = -0.05;
  const TSimulation antiPhase = Simulate(opposite);
  for (int n = 0; n < kSampleCount; ++n) EXPECT_EQ(antiPhase.x2[n], -antiPhase.x1[n]) << n;
  EXPECT_NEAR(antiPhase.x1[2], 0.035, 1e-15);
  EXPECT_NEAR(antiPhase.x1[3], 0.0095, 1e-15);
  EXPECT_TRUE(CloseTo(antiPhase.x1[100], 0.0116406202296, 1e-11));
}

TEST(PendulumTest, TimeStepSignAndZero) {
  TRunParams backwards = DefaultParams();
  backwards.dt = -0.1;
  backwards.v1 = 0.03;
  TRunParams forwards = DefaultParams();
  forwards.v1 = -0.03;
  EXPECT_EQ(Simulate(backwards).x1, Simulate(forwards).x1);
  EXPECT_EQ(Simulate(backwards).x2, Simulate(forwards).x2);

  TRunParams frozen = DefaultParams();
  frozen.dt = 0.0;
  frozen.v1 = 12.0;
  frozen.v2 = -3.0;
  frozen.x2_0 = -0.02;
  const TSimulation still = Simulate(frozen);
  for (int n = 0; n < kSampleCount; ++n) {
    EXPECT_EQ(still.x1[n], 0.05);
    EXPECT_EQ(still.x2[n], -0.02);
  }
}

TEST(PendulumTest, LargeStepsGrowWithoutBoundThenOverflow) {
  TRunParams stable = DefaultParams();
  stable.dt = 0.365;
  for (const double x : Simulate(stable).x1) EXPECT_LT(std::fabs(x), 0.905);

  TRunParams unstable = DefaultParams();
  unstable.dt = 0.366;
  const TSimulation growing = Simulate(unstable);
  EXPECT_TRUE(CloseTo(growing.x1[100], -145779.6391, 1e-9));
  EXPECT_TRUE(CloseTo(growing.x2[100], 145779.5803, 1e-9));

  TRunParams fast = DefaultParams();
  fast.dt = 0.4;
  const TSimulation huge = Simulate(fast);
  EXPECT_TRUE(CloseTo(huge.x1[100], -8.1676346674e35, 1e-10));
  EXPECT_TRUE(CloseTo(huge.x2[100], 8.1676346674e35, 1e-10));

  TRunParams tooFast = DefaultParams();
  tooFast.dt = 10.0;
  EXPECT_EQ(FaultOf(tooFast), TFaultKind::Overflow);
}

TEST(PendulumTest, FaultsComeInTheOrderTheRunMeetsThem) {
  const auto with = [](auto change) {
    TRunParams p = DefaultParams();
    change(p);
    return p;
  };
  const struct {
    const char* name;
    TRunParams params;
    std::optional<TFaultKind> fault;
  } cases[] = {
      {"l = 0", with([](TRunParams& p) { p.l = 0; }), TFaultKind::DivisionByZero},
      {"l < 0", with([](TRunParams& p) { p.l = -1; }), TFaultKind::InvalidOperation},
      {"l = 0 before m1 = 0", with([](TRunParams& p) { p.l = 0; p.m1 = 0; }), TFaultKind::DivisionByZero},
      {"l < 0 before m1 = 0", with([](TRunParams& p) { p.l = -1; p.m1 = 0; }), TFaultKind::InvalidOperation},
      {"m1 = 0", with([](TRunParams& p) { p.m1 = 0; }), TFaultKind::DivisionByZero},
      {"m1 = 0, k = 0", with([](TRunParams& p) { p.m1 = 0; p.k = 0; }), TFaultKind::InvalidOperation},
      {"m1 = 0 before m2 = 0, k = 0", with([](TRunParams& p) { p.m1 = 0; p.m2 = 0; p.k = 0; }),
       TFaultKind::InvalidOperation},
      {"m1 and m2 = 0", with([](TRunParams& p) { p.m1 = 0; p.m2 = 0; }), TFaultKind::DivisionByZero},
      {"m2 = 0", with([](TRunParams& p) { p.m2 = 0; }), TFaultKind::DivisionByZero},
      {"m2 = 0, k = 0", with([](TRunParams& p) { p.m2 = 0; p.k = 0; }), TFaultKind::InvalidOperation},
      {"negative masses and k", with([](TRunParams& p) { p.m1 = -0.5; p.m2 = -2; p.k = -3; }), std::nullopt},
      // Parameters no field can give, from a direct call: an infinite start
      // value meets inf - inf in the first step; a NaN passes quietly.
      {"infinite start value", with([](TRunParams& p) { p.x1_0 = std::numeric_limits<double>::infinity(); }),
       TFaultKind::InvalidOperation},
      {"NaN start value", with([](TRunParams& p) { p.x2_0 = std::numeric_limits<double>::quiet_NaN(); }),
       std::nullopt},
      {"start values beyond the range of a step", with([](TRunParams& p) { p.x1_0 = 1e308; p.v1 = 1e308; p.dt = 10; }),
       TFaultKind::Overflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultOf(c.params), c.fault) << c.name;
  }
  // A fault leaves nothing behind: the next run is the default run again.
  EXPECT_EQ(Simulate(DefaultParams()), Simulate(DefaultParams()));
}

#if MORVENA_HAVE_X87_STEPS
// The model's rules evaluated by the x87 unit one instruction at a time: the
// T value, the start samples, the coefficients and the recurrence, each an
// extended-precision expression rounded to double once, in the order given.
TSimulation X87Evaluation(const TRunParams& p) {
  using namespace testing::x87;
  const long double g = 10.0L;
  const long double twoPi = Add(Pi(), Pi());
  TSimulation r;
  r.T = StoreDouble(Multiply(twoPi, SquareRoot(Divide(g, p.l))));
  r.x1[0] = p.x1_0;
  r.x1[1] = StoreDouble(Add(Multiply(p.v1, p.dt), p.x1_0));
  r.x2[0] = p.x2_0;
  r.x2[1] = StoreDouble(Add(Multiply(p.v2, p.dt), p.x2_0));
  const long double k = p.k;
  r.coupling.a11 = StoreDouble(Negate(Add(Divide(k, Multiply(p.l, p.m1)), Divide(g, p.l))));
  r.coupling.a12 = StoreDouble(Divide(k, Multiply(p.l, p.m1)));
  r.coupling.a21 = StoreDouble(Divide(k, Multiply(p.l, p.m2)));
  r.coupling.a22 = StoreDouble(Negate(Add(Divide(k, Multiply(p.l, p.m2)), Divide(g, p.l))));
  const TCoupling& c = r.coupling;
  const long double dtSquared = Multiply(p.dt, p.dt);
  for (std::size_t n = 2; n < r.x1.size(); ++n) {
    const double x1 = r.x1[n - 1];
    const double x2 = r.x2[n - 1];
    const long double pull1 = Add(Multiply(c.a11, x1), Multiply(c.a12, x2));
    const long double pull2 = Add(Multiply(c.a21, x1), Multiply(c.a22, x2));
    r.x1[n] = StoreDouble(Subtract(Add(Multiply(dtSquared, pull1), Multiply(2.0L, x1)), r.x1[n - 2]));
    r.x2[n] = StoreDouble(Subtract(Add(Multiply(dtSquared, pull2), Multiply(2.0L, x2)), r.x2[n - 2]));
  }
  return r;
}

TEST(PendulumTest, TheX87StepsAreTheOperationsTheyName) {
  using namespace testing::x87;
  EXPECT_EQ(Divide(1.0L, 4.0L), 0.25L);
  EXPECT_EQ(Subtract(1.0L, 4.0L), -3.0L);
  EXPECT_EQ(Multiply(3.0L, 4.0L), 12.0L);
  EXPECT_EQ(SquareRoot(9.0L), 3.0L);
  EXPECT_EQ(Add(Pi(), Pi()), 0xC.90FDAA22168C235p-1L);
  EXPECT_EQ(StoreDouble(1.0L + 0x1p-60L), 1.0);
}

TEST(PendulumTest, RandomRunsAgreeBitForBitWithTheX87UnitStepByStep) {
  std::mt19937_64 random(20261214);
  std::uniform_int_distribution<int> field(-5000, 5000);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    TRunParams p;
    p.k = field(random);
    p.l = std::abs(field(random)) / 100.0 + 0.01;
    p.m1 = field(random) / 1000.0;
    p.m2 = field(random) / 1000.0;
    p.x1_0 = field(random) / 100.0;
    p.x2_0 = field(random) / 100.0;
    p.v1 = field(random) / 100.0;
    p.v2 = field(random) / 100.0;
    p.dt = field(random) / 100000.0;
    if (p.m1 == 0 || p.m2 == 0) continue;
    EXPECT_EQ(Simulate(p), X87Evaluation(p)) << "run " << i;
    ++compared;
  }
  EXPECT_GT(compared, 300);
}
#endif

// The recurrence runs unchecked (plain long double on x87) when every operand is finite and
// in the checked arithmetic otherwise. Both ways must give the same samples
// and end with the same fault at the same sample. Steps up to seconds let
// many runs overflow on the way.
TEST(PendulumTest, CheckedAndPlainRecurrencesAgreeOnSamplesAndFaults) {
  std::mt19937_64 random(1214);
  std::uniform_int_distribution<int> field(-5000, 5000);
  std::uniform_int_distribution<int> step(1, 20000);
  int overflowed = 0;
  for (int i = 0; i < 400; ++i) {
    const TCoupling c{field(random) / 7.0, field(random) / 3.0, field(random) / 11.0, field(random) / 13.0};
    const double dt = step(random) / 1000.0;
    TSampleArray checked1{}, checked2{}, plain1{}, plain2{};
    checked1[0] = plain1[0] = field(random) / 100.0;
    checked1[1] = plain1[1] = field(random) / 100.0;
    checked2[0] = plain2[0] = field(random) / 100.0;
    checked2[1] = plain2[1] = field(random) / 100.0;
    const auto checkedFault =
        testing::FaultOf([&] { RunRecurrence<Extended>(c, dt, checked1, checked2); });
    const auto plainFault = testing::FaultOf([&] { RunRecurrence<Extended::Unchecked>(c, dt, plain1, plain2); });
    EXPECT_EQ(checkedFault, plainFault) << "run " << i;
    EXPECT_EQ(checked1, plain1) << "run " << i;
    EXPECT_EQ(checked2, plain2) << "run " << i;
    overflowed += checkedFault == TFaultKind::Overflow ? 1 : 0;
  }
  EXPECT_GT(overflowed, 20);
  EXPECT_LT(overflowed, 380);
}

}  // namespace
}  // namespace morvena
