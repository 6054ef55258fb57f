#include "session/analysis_content.h"

#include <utility>

#include "session/press_words.h"

namespace morvena {

TAnalysedRun AnalyseCompletedRun(const TRunResult& run) {
  TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  TAnalysisSummary summary = SummaryOf(run.params, analysis);
  return {run, std::move(analysis), std::move(summary)};
}

std::string AnalysisStatusOfRun(const TFieldTexts& completed) { return LastCompletedRunHeading(completed); }

std::string AnalysisStatusBeforeAnyRun() { return "No run has completed yet: press Rataj in the main window."; }

std::string AnalysisStatusOfFailedRun(std::string_view message) { return FailedRunHeading(message); }

std::string AnalysisRemarksText(const TAnalysisSummary& summary) {
  std::string text;
  for (const std::string& remark : summary.remarks) {
    if (!text.empty()) text += '\n';
    text += AsSentence(remark);
  }
  return text;
}

std::optional<std::string> WhyNoPlotsOverTime(const TRunParams& params) {
  if (params.dt != 0.0) return std::nullopt;
  return "The time step is 0 ms: every sample is at t = 0 s, so there is nothing to plot over time.";
}

TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                            const TAnalysedRun& run, bool exactSolution) {
  switch (which) {
    case TAnalysisPlot::kEnergyDrift:
      return DrawEnergyDriftPlot(canvas, size, metrics, run.run, run.analysis);
    case TAnalysisPlot::kDeviation:
      return DrawDeviationPlot(canvas, size, metrics, run.run, run.analysis);
    case TAnalysisPlot::kEnergyShares:
      return DrawEnergySharesPlot(canvas, size, metrics, run.run);
    case TAnalysisPlot::kModeSwings:
      break;
  }
  return DrawModeSwingsPlot(canvas, size, metrics, run.run, run.analysis, exactSolution);
}

}  // namespace morvena
