#pragma once
// The four plots of a run's analysis, drawn on any canvas (canvas/canvas.h):
// they belong to the analysis, not to the main picture, and keep none of its
// rules. Time runs along x in seconds (sample n at n dt); tick labels are
// round numbers, kept short by counting in a power of ten that the axis title
// names ("t, ×10^8 s"), and every label and title lies in the margins, inside
// the picture.
//
//   energy drift   100 (E[n] / E(0) - 1) per cent, samples 1 .. 99, red
//   deviation      100 (x[n] - exact(n dt)) cm, samples 0 .. 100: the first
//                  pendulum red, the second green
//   energy shares  each pendulum's own energy (kinetic plus gravitational)
//                  and the spring's, J, samples 1 .. 99: first red, second
//                  green, spring blue; in a beat the energy passes from one
//                  pendulum to the other and back
//   mode swings    each normal mode's coordinate q, cm, samples 0 .. 100
//                  (x = q1 s1 + q2 s2, analysis/mode_amplitudes.h): mode 1
//                  purple, mode 2 orange, and with `exact` the exact
//                  solution's coordinates under them in lighter shades.
//                  Inside the stable limit each is a clean cosine of its
//                  own; empty where the motion is no sum of modes
//
// A segment that would cover one of a line drawn before it exactly is drawn
// one pixel beside it: a row higher where it is flat, a column to the right
// where it is steep (the other way at the frame). Missing or non-finite
// values break a line; nothing throws but what the
// canvas and the text measure throw.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"
#include "canvas/canvas.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {

inline constexpr TColor kFirstTraceColor = clRed;
inline constexpr TColor kSecondTraceColor = clGreen;
inline constexpr TColor kSpringTraceColor = clBlue;
// The modes' own colours (0xBBGGRR, as TColor is), and the lighter shades of
// their exact swings.
inline constexpr TColor kFirstModeColor = 0x800080;
inline constexpr TColor kSecondModeColor = 0x0080E0;
inline constexpr TColor kFirstModeExactColor = 0xE0B0E0;
inline constexpr TColor kSecondModeExactColor = 0xA0D0F8;

// Every character the plots can print, as the bytes the canvas reads as
// Latin-1: the titles' letters, the labels' digits, signs and points, and
// "×10^" of a power of ten (× is 0xD7). A font for the plots needs these
// glyphs and no others.
inline constexpr std::string_view kAnalysisPlotCharacters = " %,-.0123456789J^acdefgimnorstvy\xD7";

// A rectangle of pixels: columns left .. left + width - 1, rows top ..
// top + height - 1.
struct TPlotRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width - 1; }
  int Bottom() const { return top + height - 1; }
  bool Contains(const TPlotRect& other) const {
    return other.left >= left && other.top >= top && other.Right() <= Right() && other.Bottom() <= Bottom();
  }
  bool Intersects(const TPlotRect& other) const {
    return other.left <= Right() && left <= other.Right() && other.top <= Bottom() && top <= other.Bottom();
  }

  friend bool operator==(const TPlotRect&, const TPlotRect&) = default;
};

// A text on a plot and the rectangle it covers.
struct TPlotText {
  std::string text;
  TPlotRect rect;

  friend bool operator==(const TPlotText&, const TPlotText&) = default;
};

// Where a plot put its parts.
struct TDrawnPlot {
  TPlotRect area;                 // the framed area the values are drawn in
  std::vector<TPlotText> texts;   // the tick labels and the two axis titles
  std::string xTitle;
  std::string yTitle;
  std::vector<std::string> xLabels;
  std::vector<std::string> yLabels;

  friend bool operator==(const TDrawnPlot&, const TDrawnPlot&) = default;
};

// One line of a plot: a value (or none) at each time.
struct TPlotLine {
  std::vector<double> times;  // s
  std::vector<std::optional<double>> values;
  TColor color = clBlack;
};

// Whether a value is drawn: one that is missing, not finite or beyond 10^300
// in size is left out, since no axis could span it.
bool Drawable(const std::optional<double>& value);

// A plot of `lines` on the whole of `canvas`, of `size`, made white first;
// `yName` and `yUnit` make the vertical axis's title. With `symmetric` the
// vertical axis is centred on 0. Leaves the pen black, solid and 1 wide.
TDrawnPlot DrawPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, std::string_view yName,
                    std::string_view yUnit, const std::vector<TPlotLine>& lines, bool symmetric);

// The lines of the energy drift plot (one, per cent, samples 1 .. 99), of the
// deviation plot (the first pendulum's and the second's, cm, samples 0 ..
// 100) and of the energy shares plot (the spring's, the second pendulum's
// and the first's, in the order drawn, J, samples 1 .. 99).
TPlotLine EnergyDriftLine(const TRunResult& run, const TRunAnalysis& analysis);
std::vector<TPlotLine> DeviationLines(const TRunResult& run, const TRunAnalysis& analysis);
std::vector<TPlotLine> EnergySharesLines(const TRunResult& run);

TDrawnPlot DrawEnergyDriftPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                               const TRunAnalysis& analysis);
TDrawnPlot DrawDeviationPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                             const TRunAnalysis& analysis);
TDrawnPlot DrawEnergySharesPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                                const TRunResult& run);

// The lines of the mode swings plot: with `exact` the exact coordinates of
// modes 1 and 2 first, then those of the samples; values in cm, none where
// the motion is no sum of modes.
std::vector<TPlotLine> ModeSwingLines(const TRunResult& run, const TRunAnalysis& analysis, bool exact);
TDrawnPlot DrawModeSwingsPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                              const TRunAnalysis& analysis, bool exact);

}  // namespace morvena
