// Every figure of the analysis held against the same figures worked in MPFR
// to 512 bits (analysis_reference.h), at every sample: on the hostile runs
// within 1e-9 of each figure's size, on forty ordinary runs of the window's
// fields within 1e-12.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "analysis/run_analysis.h"
#include "analysis/tests/analysis_figures.h"
#include "analysis/tests/analysis_reference.h"
#include "analysis/tests/analysis_test_support.h"
#include "analysis/tests/hostile_runs.h"

namespace morvena {

using namespace testing;  // the analysis tests' runs and reference
namespace {

constexpr long kReferenceBits = 512;

class HostileRuns : public ::testing::TestWithParam<THostileRun> {};

TEST_P(HostileRuns, EveryFigureWithinABillionthOfTheReference) {
  const TTypedRun run = ComputeRun(FieldsOf(GetParam()));
  const TComparison comparison = Compare(ReferenceFiguresOf(run, kReferenceBits),
                                         FigureValuesOf(AnalyseRun(run.params, run.simulation)), 1e-9);
  EXPECT_TRUE(comparison.disagreements.empty()) << DisagreementsText(comparison);
  std::printf("%s\n", LargestErrorText(comparison).c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileRuns, ::testing::ValuesIn(kHostileRuns),
                         [](const auto& test) { return std::string(test.param.name); });

// The window's fields of 40 runs: positive masses, most with a spring that
// pulls, some with one that pushes hard enough for the fast mode to grow.
std::vector<TTypedRun> OrdinaryRuns() {
  std::mt19937 random(20270101u);
  const auto in = [&random](int low, int high) {
    return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
  };
  std::vector<TTypedRun> runs;
  for (int i = 0; i < 40; ++i) {
    const std::string k = i % 4 == 3 ? in(-200, -50) : in(1, 200);
    runs.push_back(TypedRun(k, in(200, 5000), in(200, 5000), in(10, 300), in(-30, 30), in(-60, 60), in(-30, 30),
                            in(-60, 60), "100"));
  }
  return runs;
}

TEST(AnalysisReference, OrdinaryRunsAgreeToTwelveDigits) {
  int growing = 0;
  for (const TTypedRun& run : OrdinaryRuns()) {
    const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
    const TComparison comparison =
        Compare(ReferenceFiguresOf(run, kReferenceBits), FigureValuesOf(analysis), 1e-12);
    EXPECT_TRUE(comparison.disagreements.empty())
        << run.params.k << " N/m, m1 " << run.params.m1 << " kg:" << DisagreementsText(comparison);
    for (const TMode& mode : analysis.modes.modes) growing += mode.kind == TModeKind::Growing ? 1 : 0;
  }
  EXPECT_EQ(growing, 10);
}

}  // namespace
}  // namespace morvena
