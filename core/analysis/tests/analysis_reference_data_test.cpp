// The analysis held against the reference figures carried as data
// (analysis_reference_data.inc, written by analysis_reference_generator.cpp
// from MPFR), so that every build, those without MPFR too, is held to the
// same reference: every figure the data carries within 1e-9 of its size
// (analysis_figures.h).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "analysis/run_analysis.h"
#include "analysis/tests/analysis_figures.h"
#include "analysis/tests/hostile_runs.h"
#include "run/run_pipeline.h"

namespace morvena::testing {
namespace {

#include "analysis/tests/analysis_reference_data.inc"

// One text a run: a compiler need not take a literal of more than 64 KiB.
const std::map<std::string, TReferenceFigures, std::less<>>& ReferenceData() {
  static const auto data = [] {
    std::map<std::string, TReferenceFigures, std::less<>> runs;
    for (const std::string_view text : kAnalysisReferenceData) runs.merge(FiguresOfText(text));
    return runs;
  }();
  return data;
}

class HostileRunsAgainstData : public ::testing::TestWithParam<THostileRun> {};

TEST_P(HostileRunsAgainstData, EveryCarriedFigureWithinABillionthOfTheReference) {
  const auto reference = ReferenceData().find(GetParam().name);
  ASSERT_NE(reference, ReferenceData().end()) << "no reference data for " << GetParam().name;
  const TRunResult run = ComputeRun(FieldsOf(GetParam()));
  TFigureValues values = FigureValuesOf(AnalyseRun(run.params, run.simulation));
  std::erase_if(values, [](const auto& figure) { return !CarriedAsData(figure.first); });
  const TComparison comparison = Compare(reference->second, values, 1e-9);
  EXPECT_TRUE(comparison.disagreements.empty()) << DisagreementsText(comparison);
  std::printf("%s\n", LargestErrorText(comparison).c_str());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileRunsAgainstData, ::testing::ValuesIn(kHostileRuns),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(AnalysisReferenceData, HoldsTheTableRunForRun) {
  EXPECT_EQ(ReferenceData().size(), std::size(kHostileRuns));
  for (const THostileRun& run : kHostileRuns) {
    const auto figures = ReferenceData().find(run.name);
    ASSERT_NE(figures, ReferenceData().end()) << run.name;
    EXPECT_GT(figures->second.size(), 40u) << run.name;
  }
}

}  // namespace
}  // namespace morvena::testing
