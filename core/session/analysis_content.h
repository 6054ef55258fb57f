#pragma once
// What the analysis shows, the window's and the page's alike: the sentence
// above the figures, the figures and remarks of the last completed run, and
// its four plots over time drawn on a pixel canvas.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/run_analysis.h"
#include "analysis/summary.h"
#include "analysis_plot/analysis_plots.h"
#include "canvas/image_canvas.h"
#include "run/run_params_reader.h"
#include "run/run_pipeline.h"

namespace morvena {

// A completed run with what the analysis made of it.
struct TAnalysedRun {
  TRunResult run;
  TRunAnalysis analysis;
  TAnalysisSummary summary;
};

TAnalysedRun AnalyseCompletedRun(const TRunResult& run);

// The sentence above the figures: of the completed run shown, named by the
// numbers its fields were read as (or, where they are not known, only that
// it is the last completed run), before any run has completed, or after a
// press that did not complete (with the fault box's text), in the words of
// session/press_words.h.
std::string AnalysisStatusOfRun(const TFieldTexts& completed);
std::string AnalysisStatusOfRun();
std::string AnalysisStatusBeforeAnyRun();
std::string AnalysisStatusOfFailedRun(std::string_view message);

// The remarks as the analysis shows them: one sentence a line, each starting
// with a capital and ending with its full stop.
std::string AnalysisRemarksText(const TAnalysisSummary& summary);

// The four plots, in the order they are shown.
enum class TAnalysisPlot { kEnergyDrift, kDeviation, kEnergyShares, kModeSwings };
inline constexpr int kAnalysisPlotCount = 4;
inline constexpr TSurfaceSize kAnalysisPlotSize{340, 190};

// Draws one plot of the run on `canvas` (of `size`), its text measured in
// the pixel canvas's own font, and says where its parts went. The modes'
// swings show their exact ones too while the exact solution is shown.
TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TImageCanvas& canvas, TSurfaceSize size, const TAnalysedRun& run,
                            bool exactSolution = false);
// The same on any canvas, its text measured by `metrics` (a screen of
// another scale).
TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                            const TAnalysedRun& run, bool exactSolution = false);

}  // namespace morvena
