#pragma once
// What the analysis says, in every front end alike: the sentence above the
// figures, the figures and remarks of a completed run, the sentence in the
// plots' place where a run has none over time, and its four plots over time
// on any canvas (analysis_plot/analysis_plots.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"
#include "analysis/summary.h"
#include "analysis_plot/analysis_plots.h"
#include "canvas/canvas.h"
#include "run/run_params_reader.h"
#include "run/run_pipeline.h"

namespace morvena {

// What the analysis shows, as a front end lays it out: the sentence above
// the figures, the table's rows, the remarks (one sentence a line), the
// sentence that stands in the plots' place where the run has none over time
// (empty where the plots are shown), and whether the plots are drawn from a
// run (they are white where none is shown).
struct TAnalysisContent {
  std::string heading;
  std::vector<TFigure> figures;
  std::string remarks;
  std::string noPlots;
  bool plotsDrawn = false;

  friend bool operator==(const TAnalysisContent&, const TAnalysisContent&) = default;
};

// A completed run with what the analysis made of it.
struct TAnalysedRun {
  TRunResult run;
  TRunAnalysis analysis;
  TAnalysisSummary summary;
};

TAnalysedRun AnalyseCompletedRun(const TRunResult& run);

// The sentence above the figures: of the completed run shown, named by the
// numbers its fields were read as, before any run has completed, or after a
// press that did not complete (with the fault box's text), in the words of
// session/press_words.h.
std::string AnalysisStatusOfRun(const TFieldTexts& completed);
std::string AnalysisStatusBeforeAnyRun();
std::string AnalysisStatusOfFailedRun(std::string_view message);

// The remarks as the analysis shows them: one sentence a line, each starting
// with a capital and ending with its full stop.
std::string AnalysisRemarksText(const TAnalysisSummary& summary);

// Why a run has no plots over time, as a sentence to show in their place:
// with a step of 0 every sample is at t = 0. None for every other run.
std::optional<std::string> WhyNoPlotsOverTime(const TRunParams& params);

// The four plots, in the order they are shown.
enum class TAnalysisPlot { kEnergyDrift, kDeviation, kEnergyShares, kModeSwings };
inline constexpr int kAnalysisPlotCount = 4;
inline constexpr TSurfaceSize kAnalysisPlotSize{340, 190};

// Draws one plot of the run on `canvas` (of `size`), its text measured by
// `metrics`, and says where its parts went. The modes' swings show their
// exact ones too while the exact solution is shown.
TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                            const TAnalysedRun& run, bool exactSolution = false);

}  // namespace morvena
