#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/image_canvas.h"
#include "run/tests/field_texts.h"
#include "session/analysis_content.h"

namespace morvena {
namespace {

TEST(AnalysisContent, StatusTextsSayWhatTheFiguresAreOf) {
  EXPECT_EQ(AnalysisStatusOfRun(InitialFieldTexts()),
            "The last completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, "
            "t = 100:");
  EXPECT_EQ(AnalysisStatusBeforeAnyRun(), "No run has completed yet: press Rataj in the main window.");
  // The fault box's full stop is not doubled inside the sentence.
  EXPECT_EQ(AnalysisStatusOfFailedRun("Floating point division by zero."),
            "The last run did not complete (Floating point division by zero), so there is nothing to analyse.");
}

TEST(AnalysisContent, RemarksAreSentencesOneALine) {
  TAnalysisSummary summary;
  EXPECT_EQ(AnalysisRemarksText(summary), "");
  summary.remarks = {"The step is too long.", "The samples grow."};
  EXPECT_EQ(AnalysisRemarksText(summary), "The step is too long.\nThe samples grow.");
  // The remarks of morvena-cli --report, word for word.
  const TAnalysedRun grows = AnalyseCompletedRun(ComputeRun(testing::DefaultsWith(TField::t, "366")));
  const std::string report = ReportText(grows.summary);
  EXPECT_NE(report.find(AnalysisRemarksText(grows.summary) + "\n"), std::string::npos) << report;
}

TEST(AnalysisContent, TheTableCopiesAsHeadingsAndRowsSeparatedByTabs) {
  EXPECT_EQ(FigureRowsText({{"Beat period Tb", "2.714 s", "..."}, {"Start energy E0", "0.025 J", "..."}}),
            "Figure\tValue\nBeat period Tb\t2.714 s\nStart energy E0\t0.025 J\n");
}

TEST(AnalysisContent, AStepOfZeroHasNoPlotsOverTimeButASentence) {
  EXPECT_EQ(WhyNoPlotsOverTime(ReadRunParams(testing::DefaultsWith(TField::t, "0"))),
            "The time step is 0 ms: every sample is at t = 0 s, so there is nothing to plot over time.");
  for (const char* t : {"100", "-100", "1"}) {
    EXPECT_EQ(WhyNoPlotsOverTime(ReadRunParams(testing::DefaultsWith(TField::t, t))), std::nullopt) << t;
  }
}

TEST(AnalysisContent, DrawsEachPlotAsTheAnalysisPlotsDrawIt) {
  const TAnalysedRun analysed = AnalyseCompletedRun(ComputeRun(InitialFieldTexts()));
  EXPECT_EQ(analysed.summary, SummaryOf(analysed.run.params, analysed.analysis));
  const TTextMetrics text = PixelCanvasTextMetrics();
  for (int which = 0; which < kAnalysisPlotCount; ++which) {
    SCOPED_TRACE(which);
    TImageCanvas shared(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
    TImageCanvas direct(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
    const TDrawnPlot drawn = DrawAnalysisPlot(static_cast<TAnalysisPlot>(which), shared, kAnalysisPlotSize, text, analysed);
    const TDrawnPlot expected =
        which == 0   ? DrawEnergyDriftPlot(direct, kAnalysisPlotSize, text, analysed.run, analysed.analysis)
        : which == 1 ? DrawDeviationPlot(direct, kAnalysisPlotSize, text, analysed.run, analysed.analysis)
        : which == 2 ? DrawEnergySharesPlot(direct, kAnalysisPlotSize, text, analysed.run)
                     : DrawModeSwingsPlot(direct, kAnalysisPlotSize, text, analysed.run, analysed.analysis, false);
    EXPECT_EQ(drawn, expected);
    const int pixels = kAnalysisPlotSize.width * kAnalysisPlotSize.height;
    EXPECT_TRUE(std::equal(shared.Bits(), shared.Bits() + pixels, direct.Bits()));
  }
}

}  // namespace
}  // namespace morvena
