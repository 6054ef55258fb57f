/*
 * Prepares a completed run for display as status lines, remarks and plots. AnalyseCompletedRun
 * does the analysis once and hands it on with the run, so DrawAnalysisPlot can switch between
 * plots without analysing again, while AnalysisRemarksText works from the summary made at the same
 * time.
 */
#include "session/analysis_content.h"

namespace morvena {

TAnalysedRun AnalyseCompletedRun(const TRunResult& run) {
  TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  // The summary reads the analysis, so it has to be made before the return statement moves the
  // analysis away.
  TAnalysisSummary summary = SummaryOf(run.params, analysis);
  return {run, std::move(analysis), std::move(summary)};
}

std::string AnalysisStatusOfRun() { return "The last completed run:"; }

std::string AnalysisStatusBeforeAnyRun() { return "No run has completed yet: press Rataj in the main window."; }

std::string AnalysisStatusOfFailedRun(std::string_view message) {
  return "The last run did not complete (" + std::string(message) + "), so there is nothing to analyse.";
}

std::string AnalysisRemarksText(const TAnalysisSummary& summary) {
  std::string text;
  for (const std::string& remark : summary.remarks) {
    // The break goes before each remark but the first: "A" and "B" become "A.\nB.", and no remarks
    // give an empty text.
    if (!text.empty()) text += '\n';
    text += remark + '.';
  }
  return text;
}

TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TImageCanvas& canvas, TSurfaceSize size, const TAnalysedRun& run,
                            bool exactSolution) {
  // Measured when a plot is drawn: the font is loaded by the run's own
  // picture, which comes first.
  const TTextMetrics text{[](std::string_view line) { return TextExtent(line).width; }, TextExtent("").height};
  switch (which) {
    case TAnalysisPlot::kEnergyDrift:
      return DrawEnergyDriftPlot(canvas, size, text, run.run, run.analysis);
    case TAnalysisPlot::kDeviation:
      return DrawDeviationPlot(canvas, size, text, run.run, run.analysis);
    case TAnalysisPlot::kEnergyShares:
      return DrawEnergySharesPlot(canvas, size, text, run.run);
    case TAnalysisPlot::kModeSwings:
      // Leaves the switch for the return below it, which gives the function a result on every
      // path.
      break;
  }
  return DrawModeSwingsPlot(canvas, size, text, run.run, run.analysis, exactSolution);
}

}  // namespace morvena
