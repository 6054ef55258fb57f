#include "app/analysis_plots.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>


namespace morvena {
namespace {

constexpr std::int32_t kColumns = 5;
constexpr std::int32_t kRows = 4;
// Beyond this the plot could not say anything a table does not.
constexpr double kLargestRange = 1e12;

using TSeries = std::vector<std::optional<double>>;

double LargestOf(const TSeries& a, const TSeries& b) {
  double largest = 0.0;
  for (const TSeries* series : {&a, &b}) {
    for (const std::optional<double>& v : *series) {
      if (v && std::isfinite(*v)) largest = std::max(largest, std::fabs(*v));
    }
  }
  return largest;
}

// Draws `series` from X = firstX on as marked polylines; a missing value
// breaks the line, and a value beyond the range is left out.
void DrawSeries(Unit2& plot, TCanvas& canvas, const TSeries& series, int firstX, double range) {
  bool lineOpen = false;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const std::optional<double>& v = series[i];
    if (!v || !std::isfinite(*v) || std::fabs(*v) > range * 4.0) {
      lineOpen = false;
      continue;
    }
    const auto X = static_cast<double>(firstX + static_cast<int>(i));
    if (lineOpen) {
      plot.PlotLineTo(canvas, X, *v);
    } else {
      plot.PlotMoveTo(canvas, X, *v);
      lineOpen = true;
    }
  }
}

void DrawPlot(Unit2& plot, TCanvas& canvas, const TSeries& red, const TSeries& green, int firstX) {
  const double range = RoundRange(LargestOf(red, green));
  // The range is finite and not 0, and every value drawn lies within four
  // ranges of the middle, a few surfaces from it: nothing here can fault.
  canvas.SetPenColor(clBlack);
  plot.DrawFrame(canvas, kColumns, kRows, 0.0, 100.0, -range, range);
  canvas.SetPenColor(clRed);
  DrawSeries(plot, canvas, red, firstX, range);
  canvas.SetPenColor(clGreen);
  DrawSeries(plot, canvas, green, firstX, range);
  canvas.SetPenColor(clBlack);
}

}  // namespace

double RoundRange(double largest) {
  if (!(largest > 0.5)) return 0.5;
  if (largest > kLargestRange) return kLargestRange;
  double decade = std::pow(10.0, std::floor(std::log10(largest)));
  for (const double step : {1.0, 2.0, 5.0, 10.0}) {
    if (largest <= step * decade) return step * decade;
  }
  return 10.0 * decade;
}

void DrawEnergyPlot(Unit2& plot, TCanvas& canvas, const TRunAnalysis& analysis) {
  TSeries percent;
  const std::optional<double> start = analysis.energy.atStart;
  for (const std::optional<double>& e : analysis.energy.atSample) {
    if (e && start && *start != 0.0) {
      percent.push_back(100.0 * (*e / *start - 1.0));
    } else {
      percent.push_back(std::nullopt);
    }
  }
  DrawPlot(plot, canvas, percent, {}, 1);
}

void DrawDeviationPlot(Unit2& plot, TCanvas& canvas, const TSimulation& simulation, const TRunAnalysis& analysis) {
  TSeries first;
  TSeries second;
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    first.push_back(100.0 * (simulation.x1[n] - analysis.exactX1[n]));
    second.push_back(100.0 * (simulation.x2[n] - analysis.exactX2[n]));
  }
  DrawPlot(plot, canvas, first, second, 0);
}

}  // namespace morvena
