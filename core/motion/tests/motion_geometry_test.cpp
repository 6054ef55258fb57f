// The picture's geometry: where the bobs hang, how far the rods turn, where
// the spring sits, and that a bigger window draws the same picture bigger.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "run/run_params_reader.h"
#include "motion/motion_geometry.h"

namespace morvena {
namespace {

// The window's initial run: l = 1 m, two 1 kg bobs, 10 N/m, dt = 0.1 s.
TRunParams DefaultParams() { return ReadRunParams(InitialFieldTexts()); }

TRunParams WithLengthAndMasses(double l, double m1, double m2) {
  TRunParams params = DefaultParams();
  params.l = l;
  params.m1 = m1;
  params.m2 = m2;
  return params;
}

double Distance(TScenePoint a, TScenePoint b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

template <class TCase>
std::string GeometryCaseName(const ::testing::TestParamInfo<TCase>& test) {
  return test.param.name;
}

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr TMotionArea kBenchArea{600, 400};

struct TRestCase {
  const char* name;
  TRunParams params;
  TMotionArea area;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TRestCase& c, std::ostream* out) { *out << c.name; }

class AtRest : public ::testing::TestWithParam<TRestCase> {};

TEST_P(AtRest, BothBobsHangStraightUnderTheirPivots) {
  const TRestCase& c = GetParam();
  const TMotionFrame frame = ComputeMotionFrame(c.params, 0.0, {0.0, 0.0}, c.area);
  const double rod = c.params.l * frame.pixelsPerMetre;
  ASSERT_GT(rod, 0.0);
  for (const TPendulumPose& pose : frame.pendulums) {
    EXPECT_EQ(pose.angle, 0.0);
    EXPECT_DOUBLE_EQ(pose.bobCentre.x, pose.pivot.x);
    EXPECT_DOUBLE_EQ(pose.bobCentre.y - pose.pivot.y, rod);
    EXPECT_DOUBLE_EQ(pose.pivot.y, frame.ceilingBottomRight.y);
  }
  EXPECT_DOUBLE_EQ(frame.pendulums[1].pivot.x - frame.pendulums[0].pivot.x, kPivotSpacingInRods * rod);
  // The spring lies level between the rods at rest.
  EXPECT_DOUBLE_EQ(frame.springStart.y, frame.springEnd.y);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AtRest,
    ::testing::Values(TRestCase{"default_600x400", DefaultParams(), kBenchArea},
                      TRestCase{"short_rod_tall_window", WithLengthAndMasses(0.01, 1.0, 1.0), {300, 900}},
                      TRestCase{"long_rod_unequal_masses", WithLengthAndMasses(20.0, 0.1, 3.0), {1000, 300}}),
    GeometryCaseName<TRestCase>);

struct TAngleCase {
  const char* name;
  double displacementInRods;
  double degrees;
};

void PrintTo(const TAngleCase& c, std::ostream* out) { *out << c.name; }

class RodAngle : public ::testing::TestWithParam<TAngleCase> {};

// Within reach the bob is displaced by x at the rod's scale; beyond it the rod
// lies flat, sideways from the pivot.
TEST_P(RodAngle, FollowsTheArcSineOfTheDisplacementAndHoldsBeyondReach) {
  const TAngleCase& c = GetParam();
  const TRunParams params = WithLengthAndMasses(0.8, 1.0, 1.0);
  const double x = c.displacementInRods * params.l;
  const TMotionFrame frame = ComputeMotionFrame(params, 0.0, {x, -x}, kBenchArea);
  const double rod = params.l * frame.pixelsPerMetre;
  const double expected = c.degrees * kDegree;

  const TPendulumPose& first = frame.pendulums[0];
  const TPendulumPose& second = frame.pendulums[1];
  EXPECT_NEAR(first.angle, expected, 1e-12);
  EXPECT_NEAR(second.angle, -expected, 1e-12);
  EXPECT_NEAR(first.bobCentre.x - first.pivot.x, rod * std::sin(expected), 1e-9);
  EXPECT_NEAR(first.bobCentre.y - first.pivot.y, rod * std::cos(expected), 1e-9);
  EXPECT_NEAR(Distance(second.pivot, second.bobCentre), rod, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Displacements, RodAngle,
                         ::testing::Values(TAngleCase{"half_the_rod", 0.5, 30.0},
                                           TAngleCase{"half_the_rod_to_the_left", -0.5, -30.0},
                                           TAngleCase{"whole_rod", 1.0, 90.0},
                                           TAngleCase{"one_and_a_half_rods", 1.5, 90.0},
                                           TAngleCase{"far_beyond_to_the_left", -1e300, -90.0},
                                           TAngleCase{"largest_double", 1.7976931348623157e308, 90.0}),
                         GeometryCaseName<TAngleCase>);

struct TSpringCase {
  const char* name;
  double x1;
  double x2;
};

void PrintTo(const TSpringCase& c, std::ostream* out) { *out << c.name; }

class SpringEnds : public ::testing::TestWithParam<TSpringCase> {};

TEST_P(SpringEnds, SitOnTheRodsAtTheirFixedFraction) {
  const TSpringCase& c = GetParam();
  const TRunParams params = DefaultParams();
  const TMotionFrame frame = ComputeMotionFrame(params, 0.0, {c.x1, c.x2}, kBenchArea);
  const double rod = params.l * frame.pixelsPerMetre;
  const std::array<TScenePoint, 2> ends{frame.springStart, frame.springEnd};
  for (std::size_t i = 0; i < 2; ++i) {
    const TPendulumPose& pose = frame.pendulums[i];
    // On the line from pivot to bob, at the attachment's distance from the pivot.
    const double fromPivot = Distance(pose.pivot, ends[i]);
    const double toBob = Distance(ends[i], pose.bobCentre);
    EXPECT_NEAR(fromPivot, kSpringAttachmentOnRod * rod, 1e-9);
    EXPECT_NEAR(fromPivot + toBob, rod, 1e-9);
  }
  ASSERT_FALSE(frame.coil.empty());
  EXPECT_EQ(frame.coil.front(), frame.springStart);
  EXPECT_EQ(frame.coil.back(), frame.springEnd);
}

INSTANTIATE_TEST_SUITE_P(Displacements, SpringEnds,
                         ::testing::Values(TSpringCase{"at_rest", 0.0, 0.0}, TSpringCase{"same_way", 0.3, 0.3},
                                           TSpringCase{"towards_each_other", 0.4, -0.4},
                                           TSpringCase{"apart", -0.2, 0.5},
                                           TSpringCase{"one_beyond_reach", 3.0, 0.0}),
                         GeometryCaseName<TSpringCase>);

TEST(Spring, CoilStretchesAndCompressesWithTheDifferenceOfTheDisplacements) {
  const TRunParams params = DefaultParams();
  double lastLength = 0.0;
  double lastPitch = 0.0;
  for (const double difference : {-0.4, -0.1, 0.0, 0.1, 0.4}) {
    const TMotionFrame frame = ComputeMotionFrame(params, 0.0, {-difference / 2.0, difference / 2.0}, kBenchArea);
    const double length = Distance(frame.springStart, frame.springEnd);
    // The zigzag's corners spread out as the spring stretches.
    const double pitch = Distance(frame.coil[2], frame.coil[4]);
    EXPECT_GT(length, lastLength) << "x2 - x1 = " << difference;
    EXPECT_GT(pitch, lastPitch) << "x2 - x1 = " << difference;
    lastLength = length;
    lastPitch = pitch;
  }
}

TEST(Bobs, AreasStandForTheMassesAndANegativeMassIsHollow) {
  const TMotionFrame frame = ComputeMotionFrame(WithLengthAndMasses(1.0, -0.25, 1.0), 0.0, {}, kBenchArea);
  const TPendulumPose& light = frame.pendulums[0];
  const TPendulumPose& heavy = frame.pendulums[1];
  EXPECT_DOUBLE_EQ(heavy.bobRadius, kLargerBobRadiusInRods * frame.pixelsPerMetre);
  EXPECT_DOUBLE_EQ(light.bobRadius / heavy.bobRadius, 0.5);  // a quarter of the area
  EXPECT_TRUE(light.hollow);
  EXPECT_FALSE(heavy.hollow);
}

// A bigger or differently shaped window draws the same picture at another
// scale, always whole inside the area, even with both rods flat.
TEST(Scale, FollowsTheWindowSizeAndKeepsProportions) {
  const TRunParams params = WithLengthAndMasses(1.0, 1.0, 0.5);
  const TDisplacements x{0.5, -2.0};
  const TMotionFrame reference = ComputeMotionFrame(params, 0.0, x, kBenchArea);
  const double referenceRod = Distance(reference.pendulums[0].pivot, reference.pendulums[0].bobCentre);
  for (const TMotionArea area : {TMotionArea{300, 200}, kBenchArea, TMotionArea{600, 1000}, TMotionArea{1200, 800},
                                 TMotionArea{2400, 500}}) {
    const TMotionFrame frame = ComputeMotionFrame(params, 0.0, x, area);
    const double rod = Distance(frame.pendulums[0].pivot, frame.pendulums[0].bobCentre);
    const double ratio = rod / referenceRod;
    EXPECT_NEAR(rod, params.l * frame.pixelsPerMetre, 1e-9);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(frame.pendulums[i].angle, reference.pendulums[i].angle, 1e-15);
      EXPECT_NEAR(frame.pendulums[i].bobRadius, reference.pendulums[i].bobRadius * ratio, 1e-9);
    }
    const double spacing = frame.pendulums[1].pivot.x - frame.pendulums[0].pivot.x;
    const double referenceSpacing = reference.pendulums[1].pivot.x - reference.pendulums[0].pivot.x;
    EXPECT_NEAR(spacing, referenceSpacing * ratio, 1e-9);
    EXPECT_NEAR(Distance(frame.springStart, frame.springEnd), Distance(reference.springStart, reference.springEnd) * ratio,
                1e-9);

    for (const TPendulumPose& pose : frame.pendulums) {
      EXPECT_GE(pose.bobCentre.x - pose.bobRadius, 0.0);
      EXPECT_LE(pose.bobCentre.x + pose.bobRadius, area.width);
      EXPECT_LE(pose.bobCentre.y + pose.bobRadius, area.height - kTextBandPixels);
    }
    EXPECT_GE(frame.ceilingTopLeft.y, kTextBandPixels);
    EXPECT_GT(frame.pixelsPerMetre, 0.0);
  }
}

TEST(Scale, AnAreaSmallerThanItsBandsDrawsNothing) {
  const TMotionFrame frame = ComputeMotionFrame(DefaultParams(), 0.0, {0.05, 0.0}, {10, 30});
  EXPECT_EQ(frame.pixelsPerMetre, 0.0);
  EXPECT_EQ(frame.pendulums[0].bobCentre, frame.pendulums[0].pivot);
}

struct TTextCase {
  const char* name;
  double t;
  double dt;
  int sample;
  const char* timeText;
};

void PrintTo(const TTextCase& c, std::ostream* out) { *out << c.name; }

class Readout : public ::testing::TestWithParam<TTextCase> {};

TEST_P(Readout, WritesTheTimeAndTheSampleReached) {
  const TTextCase& c = GetParam();
  TRunParams params = DefaultParams();
  params.dt = c.dt;
  const TMotionFrame frame = ComputeMotionFrame(params, c.t, {}, kBenchArea);
  EXPECT_EQ(frame.timeText, c.timeText);
  EXPECT_EQ(frame.sample, c.sample);
  EXPECT_EQ(frame.sampleText, "n = " + std::to_string(c.sample));
}

INSTANTIATE_TEST_SUITE_P(Times, Readout,
                         ::testing::Values(TTextCase{"start", 0.0, 0.1, 0, "t = 0.00 s"},
                                           // 34 * 0.1 is 3.4000000000000004 and 3.4 / 0.1 is 33.99999999999999
                                           TTextCase{"on_a_sample", 3.4, 0.1, 34, "t = 3.40 s"},
                                           TTextCase{"between_samples", 3.46, 0.1, 34, "t = 3.46 s"},
                                           TTextCase{"last_sample", 10.0, 0.1, 100, "t = 10.00 s"},
                                           TTextCase{"beyond_the_last", 12.0, 0.1, 100, "t = 12.00 s"},
                                           TTextCase{"no_time_step", 0.0, 0.0, 0, "t = 0.00 s"}),
                         GeometryCaseName<TTextCase>);

TEST(Readout, WritesTheScaleInPixelsPerMetre) {
  const TMotionFrame frame = ComputeMotionFrame(DefaultParams(), 0.0, {}, {1200, 800});
  EXPECT_EQ(frame.scaleText, "1 m = " + std::to_string(static_cast<int>(std::round(frame.pixelsPerMetre))) + " px");
}

}  // namespace
}  // namespace morvena
