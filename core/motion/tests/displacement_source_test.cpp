// The samples joined by straight lines: exact at the samples, linear between,
// held before the start and after the end.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "motion/displacement_source.h"

namespace morvena {
namespace {

template <class TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& test) {
  return test.param.name;
}

TSimulation Ramp() {
  TSimulation simulation;
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    simulation.x1[n] = static_cast<double>(n);         // 1 m per sample
    simulation.x2[n] = -0.5 * static_cast<double>(n);  // the other way, half as fast
  }
  return simulation;
}

struct TInterpolationCase {
  const char* name;
  double t;
  double x1;
  double x2;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TInterpolationCase& c, std::ostream* out) { *out << c.name; }

class Sampled : public ::testing::TestWithParam<TInterpolationCase> {};

TEST_P(Sampled, JoinsTheSamplesByStraightLines) {
  const TInterpolationCase& c = GetParam();
  const TDisplacementSource source = SampledDisplacements(Ramp(), 0.25);
  const TDisplacements x = source(c.t);
  EXPECT_DOUBLE_EQ(x.x1, c.x1);
  EXPECT_DOUBLE_EQ(x.x2, c.x2);
}

INSTANTIATE_TEST_SUITE_P(Times, Sampled,
                         ::testing::Values(TInterpolationCase{"first_sample", 0.0, 0.0, 0.0},
                                           TInterpolationCase{"a_sample", 2.5, 10.0, -5.0},
                                           TInterpolationCase{"between", 2.5625, 10.25, -5.125},
                                           TInterpolationCase{"last_sample", 25.0, 100.0, -50.0},
                                           TInterpolationCase{"before_the_start", -1.0, 0.0, 0.0},
                                           TInterpolationCase{"after_the_end", 30.0, 100.0, -50.0}),
                         CaseName<TInterpolationCase>);

TEST(Sampled, StaysFiniteBetweenSamplesAtBothEndsOfTheDoubleRange) {
  TSimulation diverging;
  diverging.x1[0] = 1.7e308;
  diverging.x1[1] = -1.7e308;
  const TDisplacements halfway = SampledDisplacementAt(diverging, 0.1, 0.05);
  EXPECT_TRUE(std::isfinite(halfway.x1));
  EXPECT_NEAR(halfway.x1, 0.0, 1e293);
}

TEST(Sampled, ARunWithoutATimeStepShowsItsFirstSample) {
  EXPECT_EQ(SampledDisplacementAt(Ramp(), 0.0, 3.0), (TDisplacements{0.0, 0.0}));
}

}  // namespace
}  // namespace morvena
