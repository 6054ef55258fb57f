// The play head against a hand-driven clock: real time times the speed,
// looping at the end, pause, start, steps and speed changes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "motion/playback.h"

namespace morvena {
namespace {

template <class TCase>
std::string PlaybackCaseName(const ::testing::TestParamInfo<TCase>& test) {
  return test.param.name;
}

constexpr double kDt = 0.1;    // the run's last sample is at 10 s
constexpr double kT0 = 500.0;  // the clock reads anything; only differences count

TEST(Playback, StartsPausedAtTheStartAtNormalSpeed) {
  const TPlayback playback(kDt);
  EXPECT_FALSE(playback.Playing());
  EXPECT_EQ(playback.TimeAt(kT0 + 3.0), 0.0);
  EXPECT_EQ(playback.Speed(), 1.0);
}

struct TPlayCase {
  const char* name;
  int speedIndex;
  double clockSeconds;
  double runTime;
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TPlayCase& c, std::ostream* out) { *out << c.name; }

class Playing : public ::testing::TestWithParam<TPlayCase> {};

TEST_P(Playing, AdvancesWithTheClockTimesTheSpeedAndLoops) {
  const TPlayCase& c = GetParam();
  TPlayback playback(kDt);
  playback.SetSpeedIndex(c.speedIndex, kT0);
  playback.Play(kT0);
  EXPECT_NEAR(playback.TimeAt(kT0 + c.clockSeconds), c.runTime, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Playing,
                         ::testing::Values(TPlayCase{"real_time", kNormalSpeedIndex, 3.4, 3.4},
                                           TPlayCase{"slowest", 0, 3.0, 0.3},
                                           TPlayCase{"double", 4, 1.5, 3.0},
                                           TPlayCase{"fastest", 6, 0.75, 7.5},
                                           TPlayCase{"past_the_end_loops", kNormalSpeedIndex, 12.5, 2.5},
                                           TPlayCase{"fastest_many_loops", 6, 10.05, 0.5}),
                         PlaybackCaseName<TPlayCase>);

TEST(Playback, PauseHoldsTheTimeAndPlayGoesOnFromThere) {
  TPlayback playback(kDt);
  playback.Play(kT0);
  playback.Pause(kT0 + 2.0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 50.0), 2.0, 1e-9);
  playback.TogglePlaying(kT0 + 50.0);
  EXPECT_TRUE(playback.Playing());
  EXPECT_NEAR(playback.TimeAt(kT0 + 51.0), 3.0, 1e-9);
}

TEST(Playback, SpeedChangesTheRateFromNowWithoutAJump) {
  TPlayback playback(kDt);
  playback.Play(kT0);
  playback.SetSpeedIndex(5, kT0 + 1.0);  // 5x after one second at 1x
  EXPECT_NEAR(playback.TimeAt(kT0 + 1.0), 1.0, 1e-9);
  EXPECT_NEAR(playback.TimeAt(kT0 + 2.0), 6.0, 1e-9);
  playback.SetSpeedIndex(99, kT0 + 2.0);
  EXPECT_EQ(playback.Speed(), 10.0);
  playback.SetSpeedIndex(-3, kT0 + 2.0);
  EXPECT_EQ(playback.Speed(), 0.1);
}

struct TStepCase {
  const char* name;
  double pausedAt;
  int samples;
  double landsAt;
};

void PrintTo(const TStepCase& c, std::ostream* out) { *out << c.name; }

class Stepping : public ::testing::TestWithParam<TStepCase> {};

TEST_P(Stepping, MovesWholeSamplesWhilePaused) {
  const TStepCase& c = GetParam();
  TPlayback playback(kDt);
  playback.Play(kT0);
  playback.Pause(kT0 + c.pausedAt);
  playback.StepSamples(c.samples, kT0 + 100.0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 200.0), c.landsAt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Steps, Stepping,
                         ::testing::Values(TStepCase{"forward_from_a_sample", 0.0, 1, 0.1},
                                           TStepCase{"back_from_a_sample", 3.4, -1, 3.3},
                                           TStepCase{"forward_from_between", 3.46, 1, 3.5},
                                           TStepCase{"back_from_between", 3.46, -1, 3.4},
                                           TStepCase{"back_from_the_start_stays", 0.0, -1, 0.0},
                                           TStepCase{"forward_from_the_end_stays", 9.99, 5, 10.0}),
                         PlaybackCaseName<TStepCase>);

TEST(Playback, StepsDoNothingWhilePlaying) {
  TPlayback playback(kDt);
  playback.Play(kT0);
  playback.StepSamples(1, kT0 + 1.0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 2.0), 2.0, 1e-9);
}

TEST(Playback, StartAndANewRunGoBackToTimeZeroKeepingPlayAndSpeed) {
  TPlayback playback(kDt);
  playback.SetSpeedIndex(4, kT0);
  playback.Play(kT0);
  playback.GoToStart(kT0 + 3.0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 4.0), 2.0, 1e-9);

  playback.Restart(0.05, kT0 + 4.0);  // the new run lasts 5 s
  EXPECT_TRUE(playback.Playing());
  EXPECT_EQ(playback.Speed(), 2.0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 7.0), 1.0, 1e-9);  // 6 s of run time, looped once
}

TEST(Playback, PlayFromTheLastSampleStartsOver) {
  TPlayback playback(kDt);
  playback.StepSamples(200, kT0);
  EXPECT_EQ(playback.TimeAt(kT0), 10.0);
  playback.Play(kT0);
  EXPECT_NEAR(playback.TimeAt(kT0 + 1.0), 1.0, 1e-9);
}

TEST(Playback, ARunWithoutATimeStepStaysAtZero) {
  TPlayback playback(0.0);
  playback.Play(kT0);
  EXPECT_EQ(playback.TimeAt(kT0 + 5.0), 0.0);
}

}  // namespace
}  // namespace morvena
