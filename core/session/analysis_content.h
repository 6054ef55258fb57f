#pragma once
// What the analysis says, in every front end alike: the sentence above the
// figures, the figures and remarks of a computed run, its four plots over
// time on any canvas (analysis_plot/analysis_plots.h) with a caption over
// each, a description of each for screen readers, and a sentence in the
// place of a plot that has nothing to draw, or of all four where the run has
// none over time or there is no run to show.

#include <array>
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

// The four plots, in the order they are shown.
enum class TAnalysisPlot { kEnergyDrift, kDeviation, kEnergyShares, kModeSwings };
inline constexpr int kAnalysisPlotCount = 4;
inline constexpr TSurfaceSize kAnalysisPlotSize{340, 190};

// One plot as a front end shows it: the caption over it, what it shows and
// its range told in words (a chart's description for screen readers), and
// the sentence that stands in its place where it has nothing to draw (empty
// where it is drawn).
struct TAnalysisPlotContent {
  std::string caption;
  std::string description;
  std::string note;

  friend bool operator==(const TAnalysisPlotContent&, const TAnalysisPlotContent&) = default;
};
using TAnalysisPlotContents = std::array<TAnalysisPlotContent, kAnalysisPlotCount>;

// What the analysis shows, as a front end lays it out: the sentence above
// the figures, the table's rows (none: no table), the remarks (one sentence
// a line), the sentence that stands in the place of all four plots (empty
// where the plots are shown), whether the plots are drawn from a run, and
// each plot's caption, description and sentence.
struct TAnalysisContent {
  std::string heading;
  std::vector<TFigure> figures;
  std::string remarks;
  std::string noPlots;
  bool plotsDrawn = false;
  TAnalysisPlotContents plots;

  friend bool operator==(const TAnalysisContent&, const TAnalysisContent&) = default;
};

// A computed run with what the analysis made of it.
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

// The remarks as the analysis shows them: one sentence a line.
std::string AnalysisRemarksText(const TAnalysisSummary& summary);

// Why there are no plots at all, as a sentence in their place: with a step
// of 0 every sample is at t = 0 (none for every other run); before any run
// has completed; after a press that failed.
std::optional<std::string> WhyNoPlotsOverTime(const TRunParams& params);
std::string NoPlotsBeforeAnyRun();
std::string NoPlotsAfterAFailedPress();

// The table's column headings, and rows of it as text to copy: the
// headings, then "name<TAB>value" a line.
inline constexpr std::array<std::string_view, 2> kFigureTableHeadings = {"Figure", "Value"};
std::string FigureRowsText(const std::vector<TFigure>& rows);

// The glossary's heading and its columns' headings, over the terms of
// AnalysisGlossary (analysis/summary.h).
std::string GlossaryHeading();
inline constexpr std::array<std::string_view, 3> kGlossaryHeadings = {"Term", "Unit", "What it means"};

// The plots with their captions alone: where none is drawn.
TAnalysisPlotContents UndrawnAnalysisPlots();
// The plots of a run: each caption, its description, and the sentence in
// the place of one with nothing to draw (the modes' swings where the motion
// is no sum of modes, the energy's drift from a start energy of 0). The
// modes' swings speak of their exact ones too while the exact solution is
// shown.
TAnalysisPlotContents AnalysisPlotsOf(const TAnalysedRun& run, bool exactSolution = false);

// Draws one plot of the run on `canvas` (of `size`), its text measured by
// `metrics`, and says where its parts went. The modes' swings show their
// exact ones too while the exact solution is shown.
TDrawnPlot DrawAnalysisPlot(TAnalysisPlot which, TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                            const TAnalysedRun& run, bool exactSolution = false);

}  // namespace morvena
