// The exact motion against the closed form for equal masses, and its absence
// where the solution leaves the double range.

#include <gtest/gtest.h>

#include <cmath>

#include "run/run_params_reader.h"
#include "motion/exact_motion.h"

namespace morvena {
namespace {

TEST(ExactMotion, EqualMassesFollowTheTwoNormalModes) {
  // The window's initial run: l = 1 m, m1 = m2 = 1 kg, k = 10 N/m, x1 = 5 cm.
  const TRunParams params = ReadRunParams(InitialFieldTexts());
  const std::optional<TDisplacementSource> exact =
      ExactDisplacements(params, ComputeCoefficients(params.k, params.l, params.m1, params.m2));
  ASSERT_TRUE(exact.has_value());

  // x1 = A/2 (cos ws t + cos wf t), x2 = A/2 (cos ws t - cos wf t) with
  // ws = sqrt(g/l), wf = sqrt(g/l + 2k/(l m)), g = 10 m/s^2.
  const double slow = std::sqrt(10.0);
  const double fast = std::sqrt(30.0);
  for (const double t : {0.0, 0.37, 1.3565, 4.0, 9.99}) {
    const TDisplacements x = (*exact)(t);
    EXPECT_NEAR(x.x1, 0.025 * (std::cos(slow * t) + std::cos(fast * t)), 1e-12) << "t = " << t;
    EXPECT_NEAR(x.x2, 0.025 * (std::cos(slow * t) - std::cos(fast * t)), 1e-12) << "t = " << t;
  }
}

TEST(ExactMotion, IsNotOfferedWhereItLeavesTheDoubleRange) {
  // A spring pushing outwards so hard that the motion grows like e^(1.4e7 t).
  TRunParams params;
  params.k = -2'000'000'000;
  params.l = 0.01;
  params.m1 = 0.001;
  params.m2 = 0.001;
  params.x1_0 = 0.05;
  params.dt = 0.1;
  EXPECT_FALSE(ExactDisplacements(params, ComputeCoefficients(params.k, params.l, params.m1, params.m2)).has_value());
}

}  // namespace
}  // namespace morvena
