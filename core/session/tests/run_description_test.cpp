#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "session/run_description.h"

namespace morvena {
namespace {

// A run whose samples are all 0 except the ones a case sets, so the lowest and
// highest figures are known by hand.
struct TSampleAt {
  std::size_t n;
  double metres;
};

TRunResult RunWith(double dt, std::initializer_list<TSampleAt> x1, std::initializer_list<TSampleAt> x2) {
  TRunResult run;
  run.params.dt = dt;
  run.simulation.T = 20.0;
  for (const TSampleAt& s : x1) {
    run.simulation.x1[s.n] = s.metres;
  }
  for (const TSampleAt& s : x2) {
    run.simulation.x2[s.n] = s.metres;
  }
  return run;
}

TEST(RunDescriptionTest, TheDefaultRunIsToldByItsStepsRangesAndT) {
  // x1 swings between -4.94 and 5.09 cm, x2 between -4.94 and 5.12 cm.
  EXPECT_EQ(DescribeRun(ComputeRun(InitialFieldTexts())),
            "x1 and x2 over 100 steps of 100 ms; x1 from \u22124.9 to 5.1 cm, x2 from \u22124.9 to 5.1 cm; T = 20 s");
}

TEST(RunDescriptionTest, FiguresAreCentimetresToTheMillimetreAndLargeOnesInPowersOfTen) {
  const struct {
    const char* name;
    TRunResult run;
    const char* text;
  } cases[] = {
      {"all at rest", RunWith(0.1, {}, {}),
       "x1 and x2 over 100 steps of 100 ms; x1 from 0.0 to 0.0 cm, x2 from 0.0 to 0.0 cm; T = 20 s"},
      {"extremes anywhere in the series", RunWith(0.1, {{100, -0.049}, {37, 0.051}}, {{1, 0.2}, {99, -0.125}}),
       "x1 and x2 over 100 steps of 100 ms; x1 from \u22124.9 to 5.1 cm, x2 from \u221212.5 to 20.0 cm; T = 20 s"},
      {"below half a millimetre is zero without a sign", RunWith(0.1, {{5, -0.0004}}, {{5, -0.0006}}),
       "x1 and x2 over 100 steps of 100 ms; x1 from 0.0 to 0.0 cm, x2 from \u22120.1 to 0.0 cm; T = 20 s"},
      {"just under 10 km in millimetres", RunWith(0.1, {{5, 9999.99}}, {{5, -9999.99}}),
       "x1 and x2 over 100 steps of 100 ms; x1 from 0.0 to 999999.0 cm, x2 from \u2212999999.0 to 0.0 cm; "
       "T = 20 s"},
      {"from 10 km on in three figures", RunWith(0.1, {{5, 1.0e5}}, {{5, -1.2345e6}, {6, 1.0e300}}),
       "x1 and x2 over 100 steps of 100 ms; x1 from 0.0 to 1.00 \u00d7 10^7 cm, "
       "x2 from \u22121.23 \u00d7 10^8 to 1.00 \u00d7 10^302 cm; T = 20 s"},
      {"a step typed as 1 ms", RunWith(0.001, {}, {}),
       "x1 and x2 over 100 steps of 1 ms; x1 from 0.0 to 0.0 cm, x2 from 0.0 to 0.0 cm; T = 20 s"},
      {"a negative step", RunWith(-0.25, {}, {}),
       "x1 and x2 over 100 steps of \u2212250 ms; x1 from 0.0 to 0.0 cm, x2 from 0.0 to 0.0 cm; T = 20 s"},
      {"a zero step", RunWith(0.0, {}, {}),
       "x1 and x2 over 100 steps of 0 ms; x1 from 0.0 to 0.0 cm, x2 from 0.0 to 0.0 cm; T = 20 s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeRun(c.run), c.text) << c.name;
  }
}

TEST(RunDescriptionTest, AFaultedRunAndNoRunAreSaidSo) {
  EXPECT_EQ(DescribeFailedRun("Floating point division by zero."),
            "The last run ended with a fault: Floating point division by zero.");
  EXPECT_EQ(DescribeNoRun(), "No run has been made yet.");
}

TEST(RunDescriptionTest, AFieldIsSpokenOfByItsCaptionAndItsUnitWithoutTheSpacesForTheEye) {
  const struct {
    TField field;
    const char* name;
  } cases[] = {{TField::k, "k, N/m"}, {TField::m1, "m1, g"}, {TField::v1, "v1, cm/s"}, {TField::t, "t, ms"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FieldSpokenName(c.field), c.name);
  }
  EXPECT_EQ(FieldDescription(TField::l), "length of both pendulums, a whole number");
}

}  // namespace
}  // namespace morvena
