#include "analysis/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "analysis/tests/analysis_test_support.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs (analysis_test_support.h)
namespace {

struct TRemarkCase {
  const char* name;
  std::array<const char*, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t
  const char* remark;                 // empty: the run needs no remark
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TRemarkCase& c, std::ostream* out) { *out << c.name; }

class Remarks : public ::testing::TestWithParam<TRemarkCase> {};

TEST_P(Remarks, SpecialCasesAreSaidPlainly) {
  const auto& f = GetParam().fields;
  const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
  const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
  const std::string expected = GetParam().remark;
  if (expected.empty()) {
    EXPECT_TRUE(summary.remarks.empty()) << ReportText(summary);
  } else {
    EXPECT_NE(std::find(summary.remarks.begin(), summary.remarks.end(), expected), summary.remarks.end())
        << ReportText(summary);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Remarks,
    ::testing::Values(
        TRemarkCase{"Defaults", {"10", "1000", "1000", "100", "5", "0", "0", "0", "100"}, ""},
        TRemarkCase{"StepTooLong",
                    {"10", "1000", "1000", "100", "5", "0", "0", "0", "366"},
                    "the step is longer than the stable limit of 365.1 ms for the fast mode: the samples grow"},
        TRemarkCase{"OppositeEqualMasses",
                    {"10", "1000", "-1000", "100", "5", "0", "0", "0", "100"},
                    "the masses have opposite signs: the motion has no normal modes; m2 = -m1 gives one repeated "
                    "lambda with a single shape, and the swing grows in proportion to the time"},
        TRemarkCase{"NegativeSpring",
                    {"-20", "1000", "1000", "100", "5", "0", "0", "0", "100"},
                    "mode 1 grows instead of swinging (lambda > 0: the spring pushes harder than gravity pulls back)"},
        TRemarkCase{"NoSpring",
                    {"0", "1000", "1000", "100", "5", "0", "0", "0", "100"},
                    "without a spring force each pendulum swings on its own at the same frequency: there are no beats"},
        TRemarkCase{"AtRest",
                    {"10", "1000", "1000", "100", "0", "0", "0", "0", "100"},
                    "the start energy is 0: there is no drift relative to it"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Summary, DefaultFiguresCarryTheirUnitsAndMissingOnesSayNone) {
  const TTypedRun run = DefaultRun();
  const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
  const auto valueOf = [&summary](const std::string& name) {
    const auto it = std::find_if(summary.figures.begin(), summary.figures.end(),
                                 [&name](const TFigure& f) { return f.name == name; });
    return it == summary.figures.end() ? std::string("missing") : it->value;
  };
  EXPECT_EQ(valueOf("mode 1 omega"), "3.162 rad/s");
  EXPECT_EQ(valueOf("mode 2 shape (x1, x2)"), "(1, -1)");
  EXPECT_EQ(valueOf("beat period"), "2.714 s");
  EXPECT_EQ(valueOf("largest stable step"), "365.1 ms");
  EXPECT_EQ(valueOf("stable step"), "yes");
  EXPECT_EQ(valueOf("energy at t = 0"), "0.025 J");

  const TTypedRun grows = TypedRun("-20", "1000", "1000", "100", "5", "0", "0", "0", "100");
  const TAnalysisSummary growing = SummaryOf(grows.params, AnalyseRun(grows.params, grows.simulation));
  EXPECT_EQ(growing.figures[1], (TFigure{"mode 1 omega", "none"}));
}

// Each mode's share of the start is named in the terms its kind moves by.
TEST(Summary, ModeStartsAreNamedByHowTheModeMoves) {
  struct TCase {
    std::array<const char*, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t
    std::vector<TFigure> figures;       // the four after the beat period
  };
  const std::vector<TCase> cases = {
      {{"10", "1000", "1000", "100", "5", "0", "0", "0", "100"},
       {{"mode 1 amplitude", "2.5 cm"}, {"mode 1 phase", "0 rad"}, {"mode 2 amplitude", "2.5 cm"},
        {"mode 2 phase", "0 rad"}}},
      {{"10", "1000", "1000", "100", "-5", "0", "5", "0", "100"},
       {{"mode 1 amplitude", "0 cm"}, {"mode 1 phase", "none"}, {"mode 2 amplitude", "5 cm"},
        {"mode 2 phase", "3.142 rad"}}},
      {{"-20", "1000", "1000", "100", "5", "0", "0", "-10", "100"},
       {{"mode 1 cosh coefficient", "2.5 cm"}, {"mode 1 sinh coefficient", "0.9129 cm"},
        {"mode 2 amplitude", "2.958 cm"}, {"mode 2 phase", "0.5639 rad"}}},
      {{"-5", "1000", "1000", "100", "5", "10", "0", "0", "100"},
       {{"mode 1 constant term", "2.5 cm"}, {"mode 1 linear term", "5 cm/s"}, {"mode 2 amplitude", "2.958 cm"},
        {"mode 2 phase", "-0.5639 rad"}}},
      {{"10", "1000", "-1000", "100", "5", "0", "0", "0", "100"},
       {{"mode 1 amplitude", "none"}, {"mode 1 phase", "none"}, {"mode 2 amplitude", "none"},
        {"mode 2 phase", "none"}}},
  };
  for (const TCase& c : cases) {
    const auto& f = c.fields;
    const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
    const auto beat = std::find_if(summary.figures.begin(), summary.figures.end(),
                                   [](const TFigure& figure) { return figure.name == "beat period"; });
    ASSERT_LE(beat + 5, summary.figures.end());
    EXPECT_EQ(std::vector<TFigure>(beat + 1, beat + 5), c.figures) << ReportText(summary);
  }
}

}  // namespace
}  // namespace morvena
