#include "session/analysis_content.h"

#include <utility>

#include "run/press_words.h"

namespace morvena {

TAnalysedRun AnalyseCompletedRun(const TRunResult& run) {
  TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  TAnalysisSummary summary = SummaryOf(run.params, analysis);
  return {run, std::move(analysis), std::move(summary)};
}

std::string AnalysisStatusOfRun(const TFieldTexts& completed) { return LastCompletedRunHeading(completed); }

std::string AnalysisStatusOfRun() { return "The last completed run:"; }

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

TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TImageCanvas& canvas, TSurfaceSize size, const TAnalysedRun& run,
                            bool exactSolution) {
  // Measured in the pixel canvas's own font.
  const TTextMetrics text{[](std::string_view line) { return TextExtent(line).width; }, TextExtent("").height};
  return DrawAnalysisPlot(which, static_cast<TCanvas&>(canvas), size, text, run, exactSolution);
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
