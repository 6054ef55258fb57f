#include "run/mode_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "analysis/run_analysis.h"
#include "run/tests/field_texts.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

std::size_t Index(TField field) { return static_cast<std::size_t>(field); }

TFieldTexts With(TFieldTexts texts, std::initializer_list<std::pair<TField, const char*>> changes) {
  for (const auto& [field, text] : changes) texts[Index(field)] = text;
  return texts;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ModeStart, OnTheDefaultsEachModeSwingsAloneBitForBit) {
  const TFieldTexts defaults = InitialFieldTexts();
  const std::optional<TFieldTexts> first = StartInModeTexts(defaults, 0);
  const std::optional<TFieldTexts> second = StartInModeTexts(defaults, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*first, With(defaults, {{TField::x1, "5"}, {TField::x2, "5"}}));
  EXPECT_EQ(*second, With(defaults, {{TField::x1, "5"}, {TField::x2, "-5"}}));

  const TRunResult together = ComputeRun(*first);
  const TRunResult against = ComputeRun(*second);
  for (std::size_t n = 0; n < together.simulation.x1.size(); ++n) {
    EXPECT_TRUE(SameBits(together.simulation.x1[n], together.simulation.x2[n])) << n;
    EXPECT_TRUE(SameBits(against.simulation.x1[n], -against.simulation.x2[n])) << n;
  }
  // The other mode is not there at all.
  const TRunAnalysis analysis = AnalyseRun(together.params, together.simulation);
  EXPECT_EQ((*analysis.modeStarts)[1].amplitude, 0.0);
  EXPECT_EQ((*analysis.modeStarts)[0].amplitude, 0.05);
}

// A start: the fields changed from the defaults, the mode, and what it fills.
struct TStartCase {
  const char* name;
  std::vector<std::pair<TField, const char*>> fields;
  std::size_t mode;
  const char* x1;
  const char* x2;
  double otherModeCm;  // 0: the start is in the shape exactly
};

void PrintTo(const TStartCase& c, std::ostream* out) { *out << c.name; }

class Starts : public ::testing::TestWithParam<TStartCase> {};

TEST_P(Starts, FillTheShapeInWholeCentimetresAndStopThePendulums) {
  const TStartCase& c = GetParam();
  TFieldTexts typed = InitialFieldTexts();
  for (const auto& [field, text] : c.fields) typed[Index(field)] = text;
  const std::optional<TModeStartFields> start = StartInMode(typed, c.mode);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->texts, With(typed, {{TField::x1, c.x1}, {TField::x2, c.x2}, {TField::v1, "0"}, {TField::v2, "0"}}));
  EXPECT_EQ(StartInModeTexts(typed, c.mode), start->texts);
  EXPECT_NEAR(start->otherModeCm, c.otherModeCm, 1e-12);
  EXPECT_EQ(start->note.empty(), c.otherModeCm == 0.0) << start->note;
  // The run from it holds exactly as much of the other mode.
  const TRunResult run = ComputeRun(start->texts);
  const TModeStarts shares = *AnalyseRun(run.params, run.simulation).modeStarts;
  EXPECT_EQ(std::fabs(shares[1 - c.mode].coordinate) * 100.0, start->otherModeCm);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Starts,
    ::testing::Values(
        // The larger displacement is the amplitude, its sign kept; the
        // velocities stop.
        TStartCase{"Mode1KeepsTheLargerWithItsSign",
                   {{TField::x1, "3"}, {TField::x2, "-8"}, {TField::v1, "7"}, {TField::v2, "-2"}}, 0, "-8", "-8", 0.0},
        TStartCase{"Mode2KeepsTheLargerWithItsSign", {{TField::x1, "3"}, {TField::x2, "-8"}}, 1, "-8", "8", 0.0},
        // m1 = 500 g, m2 = 2000 g, l = 200 cm: mode 2 is (1, -1/4), and (4,
        // -1) is its multiple nearest to 5 cm; 5 and -1 would keep 0.2 cm
        // of mode 1.
        TStartCase{"QuarterShapeInWholeCentimetres",
                   {{TField::m1, "500"}, {TField::m2, "2000"}, {TField::l, "200"}}, 1, "4", "-1", 0.0},
        TStartCase{"QuarterShapeMode1", {{TField::m1, "500"}, {TField::m2, "2000"}, {TField::l, "200"}}, 0, "5", "5",
                   0.0},
        // m2 = 3 m1: (1, -1/3). 20 cm asked: 7 (3, -1) = (21, -7) is nearer
        // than 6 (3, -1); 10 cm asked: (9, -3).
        TStartCase{"ThirdShapeNearestMultiple", {{TField::m2, "3000"}, {TField::x1, "20"}}, 1, "21", "-7", 0.0},
        TStartCase{"ThirdShapeSmallerMultiple", {{TField::m2, "3000"}, {TField::x1, "10"}}, 1, "9", "-3", 0.0},
        // The heavy pendulum first: (-1/3, 1), its larger part the second.
        TStartCase{"HeavyFirst", {{TField::m1, "3000"}, {TField::x1, "0"}, {TField::x2, "-12"}}, 1, "4", "-12", 0.0},
        // No spring: each mode is one pendulum alone.
        TStartCase{"NoSpring", {{TField::k, "0"}, {TField::x1, "9"}}, 1, "0", "9", 0.0},
        // At rest it stays at rest.
        TStartCase{"AtRest", {{TField::x1, "0"}}, 0, "0", "0", 0.0},
        // The most negative field turned over would leave the range: the
        // largest multiple that fits.
        TStartCase{"FieldLimit", {{TField::x1, "-2147483648"}}, 1, "-2147483647", "2147483647", 0.0},
        // m2 = 1234 g: (1, -1000/1234) needs 617 cm; 7 cm asked give 7 and
        // -5.67 rounded, which keep 13 / (1 + 1000/1234) - 7 = 404/2234 cm
        // of mode 1.
        TStartCase{"NoWholeShapeRounds", {{TField::m2, "1234"}, {TField::x1, "7"}}, 1, "7", "-6", 404.0 / 2234.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ModeStart, SaysHowMuchOfTheOtherModeAStartThatIsNotInTheShapeKeeps) {
  const std::optional<TModeStartFields> start =
      StartInMode(With(InitialFieldTexts(), {{TField::m2, "1234"}, {TField::x1, "7"}}), 1);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->note,
            "Mode 2's shape (1, -0.8104) has no whole-centimetre start up to 200 cm: x1 = 7, x2 = -6 keep 0.1808 cm of "
            "mode 1.");
  // A larger start than 2 m is looked for up to its own size.
  const std::optional<TModeStartFields> large =
      StartInMode(With(InitialFieldTexts(), {{TField::m2, "1234"}, {TField::x1, "700"}}), 1);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->texts[Index(TField::x1)], "617");
  EXPECT_EQ(large->texts[Index(TField::x2)], "-500");
  EXPECT_TRUE(large->note.empty());
}

TEST(ModeStart, FieldsWithoutModesHaveNone) {
  const TFieldTexts cases[] = {DefaultsWith(TField::m2, "-1000"), DefaultsWith(TField::m1, "0"),
                               DefaultsWith(TField::m2, "mass"), DefaultsWith(TField::l, "0"),
                               DefaultsWith(TField::l, "-100")};
  for (const TFieldTexts& texts : cases) {
    EXPECT_FALSE(HasModesToStartIn(texts)) << texts[1] << " " << texts[2] << " " << texts[3];
    EXPECT_FALSE(StartInModeTexts(texts, 0));
    EXPECT_FALSE(StartInModeTexts(texts, 1));
  }
  EXPECT_TRUE(HasModesToStartIn(InitialFieldTexts()));
  // A spring that pushes still gives two modes, one of them growing.
  EXPECT_TRUE(HasModesToStartIn(DefaultsWith(TField::k, "-20")));
  EXPECT_FALSE(StartInModeTexts(InitialFieldTexts(), 2));
}

}  // namespace
}  // namespace morvena
