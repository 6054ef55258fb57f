#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "run/tests/field_texts.h"
#include "motion/motion_picture.h"
#include "session/motion_session.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

constexpr TMotionArea kArea{600, 400};

TRunResult DefaultRun() { return ComputeRun(InitialFieldTexts()); }

TEST(MotionSession, EveryRunShownPlaysFromItsStartAtTheSpeedKept) {
  TMotionSession motion;
  EXPECT_FALSE(motion.FrameAt(kArea, 0.0));
  EXPECT_EQ(motion.PictureAt(kArea, 0.0), NoRunMotionPicture());

  motion.ShowRun(DefaultRun(), 1.0);
  EXPECT_TRUE(motion.Playback().Playing());
  EXPECT_DOUBLE_EQ(motion.TimeAt(1.5), 0.5);
  motion.Apply(TMotionAction::kFaster, 1.5);
  motion.Apply(TMotionAction::kPlayOrPause, 2.0);
  ASSERT_FALSE(motion.Playback().Playing());

  motion.ShowRun(ComputeRun(DefaultsWith(TField::x2, "-5")), 3.0);
  EXPECT_TRUE(motion.Playback().Playing());
  EXPECT_DOUBLE_EQ(motion.TimeAt(3.0), 0.0);
  EXPECT_EQ(motion.Playback().SpeedIndex(), kNormalSpeedIndex + 1);
}

TEST(MotionSession, EachActionMovesThePlayHeadAsItsKeyDoes) {
  struct TCase {
    TMotionAction action;
    bool playing;
    double timeAfter;  // at the clock reading 10
    int speedIndex;
  };
  // Paused at 0.3 s of a run with samples 0.1 s apart.
  const TCase cases[] = {
      {TMotionAction::kPlayOrPause, true, 0.3, kNormalSpeedIndex},
      {TMotionAction::kToStart, false, 0.0, kNormalSpeedIndex},
      {TMotionAction::kSampleForward, false, 0.4, kNormalSpeedIndex},
      {TMotionAction::kSampleBack, false, 0.2, kNormalSpeedIndex},
      {TMotionAction::kFaster, false, 0.3, kNormalSpeedIndex + 1},
      {TMotionAction::kSlower, false, 0.3, kNormalSpeedIndex - 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(MotionActionName(c.action));
    TMotionSession motion;
    motion.ShowRun(DefaultRun(), 0.0);
    motion.Apply(TMotionAction::kPlayOrPause, 0.3);
    motion.Apply(c.action, 10.0);
    EXPECT_EQ(motion.Playback().Playing(), c.playing);
    EXPECT_NEAR(motion.TimeAt(10.0), c.timeAfter, 1e-12);
    EXPECT_EQ(motion.Playback().SpeedIndex(), c.speedIndex);
  }
}

TEST(MotionSession, ActionsHaveDistinctNamesForThePage) {
  std::set<std::string> names;
  for (int action = 0; action < kMotionActionCount; ++action) {
    names.insert(MotionActionName(static_cast<TMotionAction>(action)));
  }
  EXPECT_EQ(names, (std::set<std::string>{"PlayOrPause", "ToStart", "SampleForward", "SampleBack", "Faster", "Slower"}));
}

TEST(MotionSession, PlaysTheExactSolutionOnlyWhereTheRunOffersOne) {
  TMotionSession motion;
  motion.ShowRun(DefaultRun(), 0.0);
  ASSERT_TRUE(motion.ExactMotionOffered());
  motion.SetExactMotionShown(true);
  EXPECT_TRUE(motion.ExactMotionShown());
  // Between two samples the exact solution is no straight line.
  const double now = 0.05;
  const TRunResult run = DefaultRun();
  const TDisplacements exact = (*ExactMotionOf(run))(now);
  EXPECT_EQ(motion.FrameAt(kArea, now), ComputeMotionFrame(run.params, now, exact, kArea));

  motion.SetExactMotion([](const TRunResult&) { return std::nullopt; });
  EXPECT_FALSE(motion.ExactMotionOffered());
  EXPECT_FALSE(motion.ExactMotionShown());
  EXPECT_EQ(motion.FrameAt(kArea, now),
            ComputeMotionFrame(run.params, now, SampledDisplacementAt(run.simulation, run.params.dt, now), kArea));
}

// The circles of a picture, in order.
std::vector<TCircle> CirclesOf(const TMotionPicture& picture) {
  std::vector<TCircle> circles;
  for (const TPictureShape& shape : picture.shapes) {
    if (const auto* circle = std::get_if<TCircle>(&shape)) circles.push_back(*circle);
  }
  return circles;
}

TEST(MotionPicture, SolidBobsAreOutlinedAndANegativeMassIsARing) {
  const TRunResult run = ComputeRun(DefaultsWith(TField::m2, "-1000"));
  const TMotionFrame frame = ComputeMotionFrame(run.params, 0.0, {0.05, 0.0}, kArea);
  const TMotionPicture picture = MotionPictureOf(frame);
  ASSERT_FALSE(frame.pendulums[0].hollow);
  ASSERT_TRUE(frame.pendulums[1].hollow);

  const std::vector<TCircle> circles = CirclesOf(picture);
  ASSERT_EQ(circles.size(), 4U);  // two bobs, then two pivots over the rods
  EXPECT_EQ(circles[0].centre, frame.pendulums[0].bobCentre);
  EXPECT_EQ(circles[0].fill, kFirstBobColour);
  ASSERT_TRUE(circles[0].outline);
  EXPECT_EQ(circles[0].outline->colour, (TPictureColour{170, 0, 0}));
  EXPECT_EQ(circles[0].radius, frame.pendulums[0].bobRadius);
  // The ring's outer edge is the bob's edge.
  EXPECT_FALSE(circles[1].fill);
  ASSERT_TRUE(circles[1].outline);
  EXPECT_EQ(circles[1].outline->colour, kSecondBobColour);
  EXPECT_DOUBLE_EQ(circles[1].radius + circles[1].outline->width / 2, frame.pendulums[1].bobRadius);
  EXPECT_EQ(circles[2].centre, frame.pendulums[0].pivot);

  // The corner texts come last, over everything.
  const auto* time = std::get_if<TPictureText>(&picture.shapes[picture.shapes.size() - 3]);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->text, frame.timeText);
  EXPECT_EQ(time->place, TTextPlace::kTopLeft);
}

}  // namespace
}  // namespace morvena
