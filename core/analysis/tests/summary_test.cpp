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
                    "The step is longer than the stable limit of 365.1 ms for the fast mode: the samples grow."},
        TRemarkCase{"OppositeEqualMasses",
                    {"10", "1000", "-1000", "100", "5", "0", "0", "0", "100"},
                    "The masses have opposite signs (m2 = -m1): the motion has no normal modes, only one shape, and "
                    "its swing grows in proportion to the time."},
        TRemarkCase{"NegativeSpring",
                    {"-20", "1000", "1000", "100", "5", "0", "0", "0", "100"},
                    "Mode 1 grows instead of swinging (\u03bb1 > 0): the spring pushes harder than gravity pulls "
                    "back."},
        TRemarkCase{"NoSpring",
                    {"0", "1000", "1000", "100", "5", "0", "0", "0", "100"},
                    "Without a spring force each pendulum swings on its own at the same frequency: there are no "
                    "beats."},
        TRemarkCase{"AtRest",
                    {"10", "1000", "1000", "100", "0", "0", "0", "0", "100"},
                    "The start energy is 0 J: there is no drift relative to it."},
        TRemarkCase{"StepOfZero",
                    {"10", "1000", "1000", "100", "5", "0", "0", "0", "0"},
                    "The step is 0 ms: the samples stand still and have no velocities."}),
    [](const auto& test) { return std::string(test.param.name); });

std::string ValueOf(const TAnalysisSummary& summary, const std::string& name) {
  const auto it = std::find_if(summary.figures.begin(), summary.figures.end(),
                               [&name](const TFigure& f) { return f.name == name; });
  return it == summary.figures.end() ? std::string("missing") : it->value;
}

TEST(Summary, DefaultFiguresArePlainNamesWithSymbolsAndUnits) {
  const TTypedRun run = DefaultRun();
  const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Mode 1 acceleration per metre \u03bb1", "-10 m/s\u00b2 per m"},
      {"Mode 1 angular frequency \u03c91", "3.162 rad/s"},
      {"Mode 1 period T1", "1.987 s"},
      {"Mode 1 shape s1", "(1, 1)"},
      {"Mode 2 acceleration per metre \u03bb2", "-30 m/s\u00b2 per m"},
      {"Mode 2 angular frequency \u03c92", "5.477 rad/s"},
      {"Mode 2 period T2", "1.147 s"},
      {"Mode 2 shape s2", "(1, -1)"},
      {"Beat period Tb", "2.714 s"},
      {"Mode 1 amplitude A1", "2.5 cm"},
      {"Mode 1 phase \u03c61", "0 rad"},
      {"Mode 2 amplitude A2", "2.5 cm"},
      {"Mode 2 phase \u03c62", "0 rad"},
      {"Mode 1 turn per step \u03c91\u00b7\u0394t", "0.3162 rad"},
      {"Mode 2 turn per step \u03c92\u00b7\u0394t", "0.5477 rad"},
      {"Stability of the step", "stable"},
      {"Largest stable step \u0394tmax", "365.1 ms"},
      {"Mode 1 period in the samples T\u20321", "1.979 s"},
      {"Mode 2 period in the samples T\u20322", "1.132 s"},
      {"Start energy E0", "0.025 J"},
      {"Largest energy drift \u0394E/E0", "6.687 %"},
      // The deviation in cm, as its plot draws it.
      {"Largest deviation from the exact solution \u0394x", "1.136 cm"},
  };
  std::vector<std::pair<std::string, std::string>> shown;
  for (const TFigure& figure : summary.figures) shown.emplace_back(figure.name, figure.value);
  EXPECT_EQ(shown, expected);

  const TTypedRun grows = TypedRun("-20", "1000", "1000", "100", "5", "0", "0", "0", "100");
  const TAnalysisSummary growing = SummaryOf(grows.params, AnalyseRun(grows.params, grows.simulation));
  EXPECT_EQ(growing.figures[1].value, "none");
  EXPECT_EQ(ValueOf(growing, "Stability of the step"), "unstable");
}

// Every figure carries the one line its kind has in the glossary, so the
// table, Help and the documentation say the same; every term is there once.
TEST(Summary, EveryFigureMeansWhatTheGlossarySaysOfItsKind) {
  const std::vector<TGlossaryEntry>& glossary = AnalysisGlossary();
  for (std::size_t i = 0; i < glossary.size(); ++i) {
    EXPECT_FALSE(glossary[i].meaning.empty()) << glossary[i].term;
    EXPECT_EQ(glossary[i].meaning.back(), '.') << glossary[i].term;
    for (std::size_t j = i + 1; j < glossary.size(); ++j) EXPECT_NE(glossary[i].term, glossary[j].term);
  }
  // A swinging, a growing and a drifting mode, and no modes at all.
  for (const TTypedRun& run : {DefaultRun(), TypedRun("-20", "1000", "1000", "100", "5", "0", "0", "-10", "100"),
                               TypedRun("-5", "1000", "1000", "100", "5", "10", "0", "0", "100"),
                               TypedRun("10", "1000", "-1000", "100", "5", "0", "0", "0", "100")}) {
    const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
    for (const TFigure& figure : summary.figures) {
      const auto entry = std::find_if(glossary.begin(), glossary.end(),
                                      [&figure](const TGlossaryEntry& e) { return e.meaning == figure.meaning; });
      ASSERT_NE(entry, glossary.end()) << figure.name;
      // "Mode 1 period T1" is the term "Period T" of mode 1: its words and
      // its symbol numbered, and its value in the term's unit.
      const std::string words = entry->term.substr(0, entry->term.rfind(' '));
      EXPECT_NE(figure.name.find(words.substr(1)), std::string::npos) << figure.name << " against " << entry->term;
      if (!entry->unit.empty() && figure.value != "none") {
        EXPECT_EQ(figure.value.substr(figure.value.size() - entry->unit.size()), entry->unit) << figure.name;
      }
    }
  }
}

TEST(Summary, LargeAndSmallNumbersCountInAPowerOfTenAsTheAxesDo) {
  const std::vector<std::pair<double, std::string>> cases = {
      {2.714, "2.714"},         {0.025, "0.025"},        {-10.0, "-10"},
      {1.95e15, "1.95 \u00d7 10^15"}, {-4.295e9, "-4.295 \u00d7 10^9"}, {1.2e-7, "1.2 \u00d7 10^-7"},
      {12345.0, "1.234 \u00d7 10^4"}, {0.0, "0"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FigureNumber(value), text) << value;

  // No figure of a run that explodes is in e-notation.
  const TTypedRun run = TypedRun("10", "1000", "1000", "100", "5", "0", "0", "0", "1000");
  const std::string report = ReportText(SummaryOf(run.params, AnalyseRun(run.params, run.simulation)));
  EXPECT_EQ(report.find("e+"), std::string::npos) << report;
  EXPECT_NE(report.find(" \u00d7 10^"), std::string::npos) << report;
}

// Each mode's share of the start is named in the terms its kind moves by.
TEST(Summary, ModeStartsAreNamedByHowTheModeMoves) {
  struct TCase {
    std::array<const char*, 9> fields;  // k m1 m2 l x1 v1 x2 v2 t
    std::vector<std::pair<std::string, std::string>> figures;  // the four after the beat period
  };
  const std::vector<TCase> cases = {
      {{"10", "1000", "1000", "100", "5", "0", "0", "0", "100"},
       {{"Mode 1 amplitude A1", "2.5 cm"}, {"Mode 1 phase \u03c61", "0 rad"}, {"Mode 2 amplitude A2", "2.5 cm"},
        {"Mode 2 phase \u03c62", "0 rad"}}},
      {{"10", "1000", "1000", "100", "-5", "0", "5", "0", "100"},
       {{"Mode 1 amplitude A1", "0 cm"}, {"Mode 1 phase \u03c61", "none"}, {"Mode 2 amplitude A2", "5 cm"},
        {"Mode 2 phase \u03c62", "3.142 rad"}}},
      {{"-20", "1000", "1000", "100", "5", "0", "0", "-10", "100"},
       {{"Mode 1 cosh coefficient C1", "2.5 cm"}, {"Mode 1 sinh coefficient S1", "0.9129 cm"},
        {"Mode 2 amplitude A2", "2.958 cm"}, {"Mode 2 phase \u03c62", "0.5639 rad"}}},
      {{"-5", "1000", "1000", "100", "5", "10", "0", "0", "100"},
       {{"Mode 1 start value q1(0)", "2.5 cm"}, {"Mode 1 drift speed q1'(0)", "5 cm/s"},
        {"Mode 2 amplitude A2", "2.958 cm"}, {"Mode 2 phase \u03c62", "-0.5639 rad"}}},
      {{"10", "1000", "-1000", "100", "5", "0", "0", "0", "100"},
       {{"Mode 1 amplitude A1", "none"}, {"Mode 1 phase \u03c61", "none"}, {"Mode 2 amplitude A2", "none"},
        {"Mode 2 phase \u03c62", "none"}}},
  };
  for (const TCase& c : cases) {
    const auto& f = c.fields;
    const TTypedRun run = TypedRun(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]);
    const TAnalysisSummary summary = SummaryOf(run.params, AnalyseRun(run.params, run.simulation));
    const auto beat = std::find_if(summary.figures.begin(), summary.figures.end(),
                                   [](const TFigure& figure) { return figure.name == "Beat period Tb"; });
    ASSERT_LE(beat + 5, summary.figures.end());
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto it = beat + 1; it != beat + 5; ++it) shown.emplace_back(it->name, it->value);
    EXPECT_EQ(shown, c.figures) << ReportText(summary);
  }
}

}  // namespace
}  // namespace morvena
