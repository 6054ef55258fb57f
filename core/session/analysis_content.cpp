#include "session/analysis_content.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "analysis/mode_amplitudes.h"
#include "session/press_words.h"

namespace morvena {
namespace {

constexpr std::array<const char*, kAnalysisPlotCount> kCaptions = {
    "Energy: departure from the start energy in per cent, over time",
    "Deviation from the exact solution in centimetres over time: first pendulum red, second green",
    "Energy of each pendulum over time, kinetic plus gravitational: first red, second green, the spring blue",
    "Each normal mode's own swing in centimetres over time: mode 1 purple, mode 2 orange",
};

// What each plot shows, to open its description, and each of its lines'
// names in the order they are drawn.
struct TPlotWords {
  const char* shows;
  const char* unit;
  std::vector<const char*> lines;
};

TPlotWords WordsOf(TAnalysisPlot which, bool exactShown) {
  switch (which) {
    case TAnalysisPlot::kEnergyDrift:
      return {"The energy's departure from the start energy over time", "%", {""}};
    case TAnalysisPlot::kDeviation:
      return {"The deviation of both pendulums from the exact solution over time", "cm",
              {"the first pendulum's", "the second's"}};
    case TAnalysisPlot::kEnergyShares:
      return {"Each pendulum's own energy and the spring's over time", "J",
              {"the spring's", "the second pendulum's", "the first pendulum's"}};
    case TAnalysisPlot::kModeSwings:
      break;
  }
  if (exactShown) {
    return {"Each normal mode's own swing over time, with the exact ones in lighter lines", "cm",
            {"mode 1's exact", "mode 2's exact", "mode 1", "mode 2"}};
  }
  return {"Each normal mode's own swing over time", "cm", {"mode 1", "mode 2"}};
}

std::vector<TPlotLine> LinesOf(TAnalysisPlot which, const TAnalysedRun& run, bool exact) {
  switch (which) {
    case TAnalysisPlot::kEnergyDrift:
      return {EnergyDriftLine(run.run, run.analysis)};
    case TAnalysisPlot::kDeviation:
      return DeviationLines(run.run, run.analysis);
    case TAnalysisPlot::kEnergyShares:
      return EnergySharesLines(run.run);
    case TAnalysisPlot::kModeSwings:
      break;
  }
  return ModeSwingLines(run.run, run.analysis, exact);
}

struct TRange {
  double low = 0.0;
  double high = 0.0;
  bool any = false;

  void Take(double value) {
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
  }
  std::string Text(const char* unit) const {
    return "from " + FigureNumber(low) + " to " + FigureNumber(high) + (unit[0] != '\0' ? " " : "") + unit;
  }
};

// "… over time, t from 0 to 10 s: the first pendulum's from -1.1 to 0.9 cm,
// the second's from -1 to 1.1 cm."
std::string DescriptionOf(const TPlotWords& words, const std::vector<TPlotLine>& lines) {
  TRange times;
  std::vector<std::string> ranges;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TRange values;
    for (std::size_t n = 0; n < lines[i].times.size() && n < lines[i].values.size(); ++n) {
      if (!std::isfinite(lines[i].times[n])) continue;
      times.Take(lines[i].times[n]);
      if (Drawable(lines[i].values[n])) values.Take(*lines[i].values[n]);
    }
    const std::string name = i < words.lines.size() ? words.lines[i] : "";
    const std::string range = values.any ? values.Text(words.unit) : "none to draw";
    ranges.push_back(name.empty() ? range : name + " " + range);
  }
  std::string text = std::string(words.shows) + ", t " + times.Text("s") + ":";
  for (std::size_t i = 0; i < ranges.size(); ++i) text += (i == 0 ? " " : ", ") + ranges[i];
  return text + ".";
}

bool AnyDrawn(const std::vector<TPlotLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const TPlotLine& line) {
    return std::any_of(line.values.begin(), line.values.end(), [](const auto& v) { return Drawable(v); });
  });
}

// The sentence in the place of a plot with nothing to draw.
std::string NoteOf(TAnalysisPlot which, const TAnalysedRun& run) {
  const TRunAnalysis& a = run.analysis;
  if (which == TAnalysisPlot::kModeSwings && !TModeBasis::Of(a.modes)) {
    if (a.modes.repetition == TRepetition::RepeatedDefective) {
      return "The masses have opposite signs (m2 = -m1): the motion is no sum of modes, so there are no mode "
             "coordinates to plot.";
    }
    return "The motion is no sum of two modes here, so there are no mode coordinates to plot.";
  }
  if (which == TAnalysisPlot::kEnergyDrift && a.energy.atStart && *a.energy.atStart == 0.0) {
    return "The start energy is 0 J, so there is no drift relative to it to plot.";
  }
  return "Every value of this plot lies beyond what a plot can span, so there is nothing to draw.";
}

}  // namespace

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
    text += remark;
  }
  return text;
}

std::optional<std::string> WhyNoPlotsOverTime(const TRunParams& params) {
  if (params.dt != 0.0) return std::nullopt;
  return "The time step is 0 ms: every sample is at t = 0 s, so there is nothing to plot over time.";
}

std::string NoPlotsBeforeAnyRun() { return "The plots of a run appear here once it has completed."; }

std::string NoPlotsAfterAFailedPress() {
  return "There is nothing to plot: the last run stopped before it had its samples.";
}

std::string FigureRowsText(const std::vector<TFigure>& rows) {
  std::string text = std::string(kFigureTableHeadings[0]) + '\t' + std::string(kFigureTableHeadings[1]) + '\n';
  for (const TFigure& figure : rows) text += figure.name + '\t' + figure.value + '\n';
  return text;
}

std::string GlossaryHeading() {
  return "What the figures of the analysis mean: each term with its symbol, the unit its figures are given in, and "
         "one line on what it tells about the swing.";
}

TAnalysisPlotContents UndrawnAnalysisPlots() {
  TAnalysisPlotContents plots;
  for (std::size_t i = 0; i < plots.size(); ++i) plots[i].caption = kCaptions[i];
  return plots;
}

TAnalysisPlotContents AnalysisPlotsOf(const TAnalysedRun& run, bool exactSolution) {
  TAnalysisPlotContents plots = UndrawnAnalysisPlots();
  for (int i = 0; i < kAnalysisPlotCount; ++i) {
    const auto which = static_cast<TAnalysisPlot>(i);
    const std::vector<TPlotLine> lines = LinesOf(which, run, exactSolution);
    TAnalysisPlotContent& plot = plots[static_cast<std::size_t>(i)];
    if (!AnyDrawn(lines)) {
      plot.note = NoteOf(which, run);
      plot.description = plot.note;
    } else {
      plot.description = DescriptionOf(WordsOf(which, exactSolution), lines);
    }
  }
  return plots;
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
