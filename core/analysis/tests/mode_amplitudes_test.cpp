#include "analysis/mode_amplitudes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "analysis/run_analysis.h"
#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

constexpr double kPi = std::numbers::pi;

TModeStarts StartsOf(const TTypedRun& run) {
  const std::optional<TModeStarts> starts = AnalyseRun(run.params, run.simulation).modeStarts;
  EXPECT_TRUE(starts);
  return starts.value_or(TModeStarts{});
}

// Equal masses of 1 kg on 1 m with k = 10: mode 1 is (1, 1) at sqrt(10)
// rad/s, mode 2 (1, -1) at sqrt(30), so q1 = (x1 + x2) / 2 and
// q2 = (x1 - x2) / 2, and likewise for the velocities.
struct TEqualMassStart {
  const char* name;
  const char* x1;
  const char* v1;
  const char* x2;
  const char* v2;
  double amplitude1_cm;
  std::optional<double> phase1;
  double amplitude2_cm;
  std::optional<double> phase2;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TEqualMassStart& c, std::ostream* out) { *out << c.name; }

class EqualMassStarts : public ::testing::TestWithParam<TEqualMassStart> {};

TEST_P(EqualMassStarts, AmplitudesAndPhasesHaveTheirClosedForms) {
  const TEqualMassStart c = GetParam();
  const TModeStarts starts = StartsOf(TypedRun("10", "1000", "1000", "100", c.x1, c.v1, c.x2, c.v2, "100"));
  EXPECT_EQ(starts[0].kind, TModeKind::Oscillating);
  EXPECT_NEAR(*starts[0].amplitude * 100.0, c.amplitude1_cm, 1e-14);
  EXPECT_NEAR(*starts[1].amplitude * 100.0, c.amplitude2_cm, 1e-14);
  ASSERT_EQ(starts[0].phase.has_value(), c.phase1.has_value());
  ASSERT_EQ(starts[1].phase.has_value(), c.phase2.has_value());
  if (c.phase1) {
    EXPECT_NEAR(*starts[0].phase, *c.phase1, 1e-15);
  }
  if (c.phase2) {
    EXPECT_NEAR(*starts[1].phase, *c.phase2, 1e-15);
  }
  EXPECT_FALSE(starts[0].coshCoefficient);
  EXPECT_FALSE(starts[1].sinhCoefficient);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, EqualMassStarts,
    ::testing::Values(
        // the defaults: half of the start in each mode
        TEqualMassStart{"OnePendulumOut", "5", "0", "0", "0", 2.5, 0.0, 2.5, 0.0},
        // a start in one mode holds none of the other: exactly 0, no phase
        TEqualMassStart{"InMode1", "5", "0", "5", "0", 5.0, 0.0, 0.0, std::nullopt},
        TEqualMassStart{"InMode2", "-7", "0", "7", "0", 0.0, std::nullopt, 7.0, kPi},
        // a negative start is phase pi, never -pi
        TEqualMassStart{"OutTheOtherWay", "-4", "0", "0", "0", 2.0, kPi, 2.0, kPi},
        // a push from rest: q' = 5 cm/s in each mode, A = q' / omega at -pi/2
        TEqualMassStart{"Pushed", "0", "10", "0", "0", 5.0 / std::sqrt(10.0), -kPi / 2, 5.0 / std::sqrt(30.0),
                        -kPi / 2},
        // q1 = 3 cm, q1' = -30 cm/s: A^2 = 9 + 900 / 10, tan(phi) = 30 / (3 sqrt(10))
        TEqualMassStart{"ComingBack", "3", "-30", "3", "-30", std::sqrt(99.0), std::atan(std::sqrt(10.0)), 0.0,
                        std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Unequal masses, a spring or none, masses of opposite signs that still
// swing: the figures rebuild the start, x(0) = sum A s cos(phi) and
// v(0) = -sum A omega s sin(phi), and the exact motion at later times,
// x(t) = sum A s cos(omega t + phi).
struct TUnequalMasses {
  std::array<const char*, 8> fields;  // k m1 m2 l x1 v1 x2 v2
};

void PrintTo(const TUnequalMasses& c, std::ostream* out) {
  const char* separator = "";
  for (const char* field : c.fields) {
    *out << separator << field;
    separator = " ";
  }
}

class UnequalMasses : public ::testing::TestWithParam<TUnequalMasses> {};

TEST_P(UnequalMasses, FiguresRebuildTheStartAndTheExactMotion) {
  const auto& f = GetParam().fields;
  const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], "100");
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  ASSERT_TRUE(analysis.modeStarts);
  const TExactSolution exact(run.params, run.simulation.coupling);
  // The swing's size, and the speed's; the cosines of long times lose a few
  // more digits of their angle.
  const double size = *(*analysis.modeStarts)[0].amplitude + *(*analysis.modeStarts)[1].amplitude;
  const double speed = std::max({std::fabs(run.params.v1), std::fabs(run.params.v2), 0.01});
  for (const double t : {0.0, 0.7, 3.1, 9.9}) {
    TDisplacement x{0.0, 0.0};
    TDisplacement v{0.0, 0.0};
    for (std::size_t m = 0; m < 2; ++m) {
      const TMode& mode = analysis.modes.modes[m];
      const TModeStart& start = (*analysis.modeStarts)[m];
      ASSERT_EQ(start.kind, TModeKind::Oscillating);
      const double angle = *mode.omega * t + start.phase.value_or(0.0);
      for (std::size_t i = 0; i < 2; ++i) {
        x[i] += *start.amplitude * (*mode.shape)[i] * std::cos(angle);
        v[i] -= *start.amplitude * *mode.omega * (*mode.shape)[i] * std::sin(angle);
      }
    }
    const TDisplacement expected = exact.At(t);
    SCOPED_TRACE(t);
    EXPECT_NEAR(x[0], expected[0], 1e-12 * size);
    EXPECT_NEAR(x[1], expected[1], 1e-12 * size);
    if (t == 0.0) {
      EXPECT_NEAR(v[0], run.params.v1, 1e-13 * speed);
      EXPECT_NEAR(v[1], run.params.v2, 1e-13 * speed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ClosedForms, UnequalMasses,
                         ::testing::Values(TUnequalMasses{{"10", "1000", "3000", "100", "5", "0", "0", "0"}},
                                           TUnequalMasses{{"25", "200", "1500", "40", "-3", "12", "8", "-20"}},
                                           TUnequalMasses{{"1", "5000", "100", "250", "0", "0", "0", "30"}},
                                           TUnequalMasses{{"0", "1000", "3000", "100", "5", "-10", "2", "7"}},
                                           TUnequalMasses{{"10", "1000", "-2000", "100", "4", "3", "-6", "1"}},
                                           TUnequalMasses{{"3", "50", "7000", "10", "-20", "0", "15", "5"}}),
                         [](const auto& test) {
                           // k, m1 and m2 tell the cases apart: "k10_m1_1000_m2_minus2000".
                           const auto spelled = [](std::string text) {
                             return text.starts_with('-') ? "minus" + text.substr(1) : text;
                           };
                           const auto& f = test.param.fields;
                           return "k" + spelled(f[0]) + "_m1_" + spelled(f[1]) + "_m2_" + spelled(f[2]);
                         });

TEST(ModeStarts, GrowingAndDriftingModesGiveTheirOwnTerms) {
  // Equal masses, l = 1 m, x1 = 5 cm, v1 = 10 cm/s: q1 = 2.5 cm and
  // q1' = 5 cm/s in the opposite-phase mode, whatever k does to it.
  // k = -20: it grows with kappa = sqrt(30), q = C cosh + S sinh.
  const TModeStarts grows = StartsOf(TypedRun("-20", "1000", "1000", "100", "5", "10", "0", "0", "100"));
  EXPECT_EQ(grows[0].kind, TModeKind::Growing);
  EXPECT_NEAR(*grows[0].coshCoefficient, 0.025, 1e-16);
  EXPECT_NEAR(*grows[0].sinhCoefficient, 0.05 / std::sqrt(30.0), 1e-16);
  EXPECT_FALSE(grows[0].amplitude);
  EXPECT_FALSE(grows[0].phase);
  // The in-phase mode swings on at sqrt(10): A^2 = q^2 + (q'/omega)^2.
  EXPECT_NEAR(*grows[1].amplitude, std::hypot(0.025, 0.05 / std::sqrt(10.0)), 1e-16);
  EXPECT_NEAR(*grows[1].phase, std::atan2(-0.05 / std::sqrt(10.0), 0.025), 1e-15);

  // k = -5: it drifts, q = q(0) + q'(0) t.
  const TModeStarts drifts = StartsOf(TypedRun("-5", "1000", "1000", "100", "5", "10", "0", "0", "100"));
  EXPECT_EQ(drifts[0].kind, TModeKind::Drifting);
  EXPECT_NEAR(drifts[0].coordinate, 0.025, 1e-16);
  EXPECT_NEAR(drifts[0].rate, 0.05, 1e-16);
  EXPECT_FALSE(drifts[0].amplitude);
  EXPECT_FALSE(drifts[0].coshCoefficient);
}

TEST(ModeStarts, MotionThatIsNoSumOfModesHasNone) {
  // m2 = -m1: one shape only. A complex pair: no shapes at all.
  const TTypedRun defective = TypedRun("10", "1000", "-1000", "100", "5", "0", "0", "0", "100");
  EXPECT_FALSE(AnalyseRun(defective.params, defective.simulation).modeStarts);
  EXPECT_FALSE(ComputeModeStarts(ComputeNormalModes(TCoupling{-1.0, 4.0, -4.0, -1.0}), {0.05, 0.0}, {0.0, 0.0}));
  EXPECT_FALSE(TModeBasis::Of(ComputeNormalModes(TCoupling{NAN, 0.0, 0.0, -1.0})));
}

TEST(ModeBasis, CoordinatesRebuildTheDisplacementsFromTheShapes) {
  const TTypedRun run = TypedRun("25", "200", "1500", "40", "5", "0", "0", "0", "100");
  const TNormalModes modes = ComputeNormalModes(run.simulation.coupling);
  const std::optional<TModeBasis> basis = TModeBasis::Of(modes);
  ASSERT_TRUE(basis);
  for (const TDisplacement x : {TDisplacement{0.05, 0.0}, TDisplacement{-0.3, 0.7}, TDisplacement{1e-9, -2e-9}}) {
    const TModePair q = basis->CoordinatesOf(x);
    for (std::size_t i = 0; i < 2; ++i) {
      const double rebuilt = q[0] * (*modes.modes[0].shape)[i] + q[1] * (*modes.modes[1].shape)[i];
      EXPECT_NEAR(rebuilt, x[i], 1e-15 * std::max(std::fabs(x[0]), std::fabs(x[1])));
    }
  }
}

}  // namespace
}  // namespace morvena
