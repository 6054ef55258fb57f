#include "run/mode_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

TEST(ModeStart, TheLargerDisplacementWithItsSignIsTheAmplitudeAndTheVelocitiesStop) {
  struct TCase {
    std::initializer_list<std::pair<TField, const char*>> fields;
    std::size_t mode;
    const char* x1;
    const char* x2;
  };
  const TCase cases[] = {
      {{{TField::x1, "3"}, {TField::x2, "-8"}, {TField::v1, "7"}, {TField::v2, "-2"}}, 0, "-8", "-8"},
      {{{TField::x1, "3"}, {TField::x2, "-8"}}, 1, "-8", "8"},
      {{{TField::x1, "-6"}, {TField::x2, "6"}}, 1, "-6", "6"},
      // m2 = 3 m1: the slow mode is (1, 1); the fast one moves the light
      // pendulum three times as far, (1, -1/3), rounded to whole cm.
      {{{TField::m2, "3000"}, {TField::x1, "10"}}, 1, "10", "-3"},
      // the heavy pendulum first: the fast mode is (-1/3, 1) scaled so that
      // its larger part is 1
      {{{TField::m1, "3000"}, {TField::x1, "0"}, {TField::x2, "-12"}}, 1, "4", "-12"},
      // no spring: each mode is one pendulum alone
      {{{TField::k, "0"}, {TField::x1, "9"}}, 1, "0", "9"},
      // at rest it stays at rest
      {{{TField::x1, "0"}}, 0, "0", "0"},
      // the most negative field turned over is clamped into the field's range
      {{{TField::x1, "-2147483648"}}, 1, "-2147483648", "2147483647"},
  };
  for (const TCase& c : cases) {
    const TFieldTexts typed = With(InitialFieldTexts(), c.fields);
    const std::optional<TFieldTexts> texts = StartInModeTexts(typed, c.mode);
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, With(typed, {{TField::x1, c.x1}, {TField::x2, c.x2}, {TField::v1, "0"}, {TField::v2, "0"}}))
        << c.x1 << ", " << c.x2;
  }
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
