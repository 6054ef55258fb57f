#include "plot/result_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/extended.h"
#include "model/rounding.h"

namespace morvena {
namespace {

constexpr std::int32_t kGridColumns = 5;
constexpr std::int32_t kGridRows = 6;
constexpr double kXMin = 0.0;
constexpr double kXMax = 100.0;
constexpr double kYMin = -2.0;
constexpr double kYMax = 2.0;
// World units per metre: the vertical range of 4 units spans 0.4 m.
constexpr double kUnitsPerMetre = 10.0;
// The rest positions: the first pendulum one unit above the middle of the
// plot, the second one unit below it.
constexpr double kFirstTraceOffset = 1.0;
constexpr double kSecondTraceOffset = -1.0;
constexpr TPoint kTTextTopLeft{320, 180};

// Sample n stands at X = n, from sample 0 at the left edge to sample 100 at
// the right one.
void DrawTrace(Unit2& plot, TCanvas& canvas, const TSampleArray& samples, double offset) {
  for (std::size_t n = 0; n < samples.size(); ++n) {
    const auto X = static_cast<double>(n);
    const double Y = Store((Extended(kUnitsPerMetre) * Extended(samples[n])) + Extended(offset));
    if (n == 0) {
      plot.PlotMoveTo(canvas, X, Y);
    } else {
      plot.PlotLineTo(canvas, X, Y);
    }
  }
}

// The overlay's world values are held within this many units of 0: a million
// units is some 10^8 pixels on any surface --size allows, far outside it, and
// well inside the pixel coordinates that neither fault nor wrap.
constexpr double kOverlayReach = 1e6;

void DrawExactCurve(Unit2& plot, TCanvas& canvas, const std::vector<double>& samples, int pointsPerSample,
                    double offset) {
  bool lineOpen = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (!std::isfinite(samples[i])) {
      lineOpen = false;
      continue;
    }
    const double X = static_cast<double>(i) / pointsPerSample;
    const double Y = std::clamp((kUnitsPerMetre * samples[i]) + offset, -kOverlayReach, kOverlayReach);
    const TPoint at = plot.PixelOf(X, Y);
    if (lineOpen) {
      canvas.LineTo(at);
    } else {
      canvas.MoveTo(at);
      lineOpen = true;
    }
  }
}

}  // namespace

std::string FormatTText(double T) { return "T = " + std::to_string(RoundNearestEven(Extended(T))) + " s"; }

void DrawResult(Unit2& plot, TCanvas& canvas, const TSampleArray& x1, const TSampleArray& x2, double T) {
  DrawResult(plot, canvas, x1, x2, T, nullptr);
}

void DrawResult(Unit2& plot, TCanvas& canvas, const TSampleArray& x1, const TSampleArray& x2, double T,
                const TExactOverlay* exact) {
  plot.DrawFrame(canvas, kGridColumns, kGridRows, kXMin, kXMax, kYMin, kYMax);
  if (exact != nullptr) {
    canvas.SetPenColor(kExactRed);
    DrawExactCurve(plot, canvas, exact->x1, exact->pointsPerSample, kFirstTraceOffset);
    canvas.SetPenColor(kExactGreen);
    DrawExactCurve(plot, canvas, exact->x2, exact->pointsPerSample, kSecondTraceOffset);
  }
  canvas.SetPenColor(clRed);
  DrawTrace(plot, canvas, x1, kFirstTraceOffset);
  canvas.SetPenColor(clGreen);
  DrawTrace(plot, canvas, x2, kSecondTraceOffset);
  canvas.TextOut(kTTextTopLeft, FormatTText(T));
  canvas.SetPenColor(clBlack);
}

}  // namespace morvena
