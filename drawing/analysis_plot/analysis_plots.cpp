#include "analysis_plot/analysis_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <optional>
#include <utility>

#include "analysis/energy.h"
#include "analysis/mode_amplitudes.h"
#include "analysis_plot/plot_axis.h"
#include "plot/fresh_surface.h"

namespace morvena {
namespace {

// Values beyond this are left out: the axis could not span them.
constexpr double kLargestDrawn = 1e300;
constexpr int kPad = 4;
constexpr int kLabelGap = 10;  // at least this between two labels of the x axis
constexpr TColor kGridColor = 0xC8C8C8;


// A title with its power of ten: "name, ×10^e unit".
std::string TitleOf(std::string_view name, std::string_view unit, int exponent) {
  std::string title = std::string(name) + ", ";
  if (exponent != 0) title += "\xD7" "10^" + std::to_string(exponent) + ' ';
  return title + std::string(unit);
}

int WidthOf(const TTextMetrics& metrics, std::string_view text) { return static_cast<int>(metrics.width(text)); }

int WidestOf(const std::vector<std::string>& texts, const TTextMetrics& metrics) {
  int widest = 0;
  for (const std::string& text : texts) widest = std::max(widest, WidthOf(metrics, text));
  return widest;
}

// Writes `text` with its top-left corner at `at` and says where it went.
TPlotText WriteText(TCanvas& canvas, const TTextMetrics& metrics, std::string text, int left, int top) {
  canvas.TextOut({left, top}, text);
  const TPlotRect rect{left, top, WidthOf(metrics, text), metrics.lineHeight};
  return {std::move(text), rect};
}

void SetPen(TCanvas& canvas, TColor color, TPenStyle style) {
  canvas.SetPenColor(color);
  canvas.SetPenStyle(style);
  canvas.SetPenWidth(1);
}

}  // namespace

bool Drawable(const std::optional<double>& v) { return v && std::isfinite(*v) && std::fabs(*v) <= kLargestDrawn; }

TDrawnPlot DrawPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, std::string_view yName,
                    std::string_view yUnit, const std::vector<TPlotLine>& lines, bool symmetric) {
  const int lineHeight = metrics.lineHeight;

  double tLow = 0.0;
  double tHigh = 0.0;
  double vLow = 0.0;
  double vHigh = 0.0;
  bool anyTime = false;
  for (const TPlotLine& line : lines) {
    for (std::size_t i = 0; i < line.times.size(); ++i) {
      const double t = line.times[i];
      if (!std::isfinite(t)) continue;
      tLow = anyTime ? std::min(tLow, t) : t;
      tHigh = anyTime ? std::max(tHigh, t) : t;
      anyTime = true;
      if (i < line.values.size() && Drawable(line.values[i])) {
        vLow = std::min(vLow, *line.values[i]);
        vHigh = std::max(vHigh, *line.values[i]);
      }
    }
  }
  if (symmetric) {
    vHigh = std::max(std::fabs(vLow), std::fabs(vHigh));
    vLow = -vHigh;
  }

  // The margins: the vertical axis's title above the plot with room for half
  // a label below it; the labels of x and its title below; the labels of y
  // to the left.
  const int top = lineHeight + lineHeight / 2 + kPad;
  const int xLabelsTop = lineHeight / 2 + 2;  // below the area, clear of the lowest y label
  const int bottom = xLabelsTop + 2 * lineHeight + kPad;
  const int plotHeight = std::max(size.height - top - bottom, 1);
  const int yTicks = std::clamp(plotHeight / (2 * lineHeight), 2, 6);
  const TAxisScale yAxis = NiceAxis(vLow, vHigh, yTicks + 1);
  const int left = WidestOf(yAxis.labels, metrics) + 2 * kPad;

  // As many x ticks as their labels leave room for.
  TAxisScale xAxis;
  int halfWidestX = 0;
  int right = 0;
  for (int target = 8; target >= 2; --target) {
    xAxis = NiceAxis(tLow, tHigh, target);
    const int widest = WidestOf(xAxis.labels, metrics);
    halfWidestX = widest / 2 + 1;
    right = halfWidestX + kPad;
    const int plotWidth = size.width - std::max(left, halfWidestX + kPad) - right;
    const auto gaps = static_cast<int>(xAxis.labels.size()) - 1;
    if (gaps <= 0 || plotWidth / gaps >= widest + kLabelGap) break;
  }
  const int leftEdge = std::max(left, halfWidestX + kPad);
  const TPlotRect area{leftEdge, top, std::max(size.width - leftEdge - right, 1), plotHeight};

  TDrawnPlot plot;
  plot.area = area;
  plot.xLabels = xAxis.labels;
  plot.yLabels = yAxis.labels;

  const auto xOf = [&](double t) {
    return area.left + (t - xAxis.low) / (xAxis.high - xAxis.low) * (area.width - 1);
  };
  const auto yOf = [&](double v) {
    return area.Bottom() - (v - yAxis.low) / (yAxis.high - yAxis.low) * (area.height - 1);
  };
  // The pixel of a point, held inside the area against rounding.
  const auto pixelOf = [&](double t, double v) {
    return TPoint{std::clamp<std::int64_t>(std::llround(xOf(t)), area.left, area.Right()),
                  std::clamp<std::int64_t>(std::llround(yOf(v)), area.top, area.Bottom())};
  };

  // The frame first: a rectangle fills its inside, which the grid and the
  // lines are drawn on.
  MakeFreshSurface(canvas, size);
  canvas.Rectangle({area.left, area.top}, {area.left + area.width, area.top + area.height});
  SetPen(canvas, kGridColor, TPenStyle::psDot);
  for (const double tick : xAxis.ticks) {
    const std::int64_t x = std::llround(xOf(tick));
    if (x <= area.left || x >= area.Right()) continue;  // on the frame
    canvas.MoveTo({x, area.top + 1});
    canvas.LineTo({x, area.Bottom()});
  }
  for (const double tick : yAxis.ticks) {
    const std::int64_t y = std::llround(yOf(tick));
    if (y <= area.top || y >= area.Bottom()) continue;
    canvas.MoveTo({area.left + 1, y});
    canvas.LineTo({area.Right(), y});
  }

  // The labels and titles, in the margins.
  for (std::size_t i = 0; i < xAxis.ticks.size(); ++i) {
    const int width = WidthOf(metrics, xAxis.labels[i]);
    const auto centre = static_cast<int>(std::lround(xOf(xAxis.ticks[i])));
    const int x = std::clamp(centre - width / 2, 0, std::max(size.width - width, 0));
    plot.texts.push_back(WriteText(canvas, metrics, xAxis.labels[i], x, area.Bottom() + xLabelsTop));
  }
  for (std::size_t i = 0; i < yAxis.ticks.size(); ++i) {
    const int width = WidthOf(metrics, yAxis.labels[i]);
    const auto middle = static_cast<int>(std::lround(yOf(yAxis.ticks[i])));
    const int y = std::clamp(middle - lineHeight / 2, 0, std::max(size.height - lineHeight, 0));
    plot.texts.push_back(WriteText(canvas, metrics, yAxis.labels[i], area.left - kPad - width, y));
  }
  plot.xTitle = TitleOf("t", "s", xAxis.exponent);
  plot.yTitle = TitleOf(yName, yUnit, yAxis.exponent);
  const int xTitleLeft = std::max(0, (area.left + area.Right()) / 2 - WidthOf(metrics, plot.xTitle) / 2);
  plot.texts.push_back(WriteText(canvas, metrics, plot.xTitle, xTitleLeft, area.Bottom() + xLabelsTop + lineHeight + 1));
  plot.texts.push_back(WriteText(canvas, metrics, plot.yTitle, kPad, 1));

  // The lines, each in its own colour. A segment that would lie exactly on
  // a segment of a line drawn before it (the two pendulums' energies of a
  // run that grows in one mode, say) is drawn a pixel beside it (a row higher, or a column to the right
  // where it is steep), so
  // the line beneath stays in sight.
  std::vector<std::vector<std::optional<TPoint>>> drawn;
  for (const TPlotLine& line : lines) {
    SetPen(canvas, line.color, TPenStyle::psSolid);
    std::vector<std::optional<TPoint>>& pixels = drawn.emplace_back();
    const std::size_t count = std::min(line.times.size(), line.values.size());
    for (std::size_t i = 0; i < count; ++i) {
      pixels.push_back(std::isfinite(line.times[i]) && Drawable(line.values[i])
                           ? std::optional(pixelOf(line.times[i], *line.values[i]))
                           : std::nullopt);
    }
    const auto onEarlierLine = [&](std::size_t i) {
      for (std::size_t earlier = 0; earlier + 1 < drawn.size(); ++earlier) {
        const std::vector<std::optional<TPoint>>& other = drawn[earlier];
        if (i < other.size() && other[i - 1] == pixels[i - 1] && other[i] == pixels[i]) return true;
      }
      return false;
    };
    TPoint drawnShift;
    bool open = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!pixels[i]) {
        open = false;
        continue;
      }
      if (!open) {
        canvas.MoveTo(*pixels[i]);
        open = true;
        drawnShift = {};
        continue;
      }
      const TPoint from = *pixels[i - 1];
      const TPoint to = *pixels[i];
      // Across a steep segment, along a flat one: beside it either way.
      TPoint shift;
      if (onEarlierLine(i)) {
        if (std::llabs(to.y - from.y) > std::llabs(to.x - from.x)) {
          shift.x = std::max(from.x, to.x) < area.Right() ? 1 : -1;
        } else {
          shift.y = std::min(from.y, to.y) > area.top ? -1 : 1;
        }
      }
      if (shift != drawnShift) {
        canvas.MoveTo({from.x + shift.x, from.y + shift.y});
        drawnShift = shift;
      }
      canvas.LineTo({to.x + shift.x, to.y + shift.y});
    }
  }
  SetPen(canvas, clBlack, TPenStyle::psSolid);
  return plot;
}

namespace {

// Times of samples first .. first + count - 1 of a run, s.
std::vector<double> SampleTimes(const TRunResult& run, std::size_t first, std::size_t count) {
  std::vector<double> times;
  for (std::size_t n = first; n < first + count; ++n) times.push_back(static_cast<double>(n) * run.params.dt);
  return times;
}

}  // namespace

TPlotLine EnergyDriftLine(const TRunResult& run, const TRunAnalysis& analysis) {
  TPlotLine drift{SampleTimes(run, 1, analysis.energy.atSample.size()), {}, kFirstTraceColor};
  const std::optional<double> start = analysis.energy.atStart;
  for (const std::optional<double>& e : analysis.energy.atSample) {
    if (e && start && *start != 0.0) {
      drift.values.push_back(100.0 * (*e / *start - 1.0));
    } else {
      drift.values.push_back(std::nullopt);
    }
  }
  return drift;
}

TDrawnPlot DrawEnergyDriftPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                               const TRunAnalysis& analysis) {
  return DrawPlot(canvas, size, metrics, "energy drift", "%", {EnergyDriftLine(run, analysis)}, true);
}

std::vector<TPlotLine> DeviationLines(const TRunResult& run, const TRunAnalysis& analysis) {
  const TSimulation& simulation = run.simulation;
  TPlotLine first{SampleTimes(run, 0, simulation.x1.size()), {}, kFirstTraceColor};
  TPlotLine second{first.times, {}, kSecondTraceColor};
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    first.values.push_back(100.0 * (simulation.x1[n] - analysis.exactX1[n]));
    second.values.push_back(100.0 * (simulation.x2[n] - analysis.exactX2[n]));
  }
  return {first, second};
}

TDrawnPlot DrawDeviationPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                             const TRunAnalysis& analysis) {
  return DrawPlot(canvas, size, metrics, "deviation", "cm", DeviationLines(run, analysis), true);
}

std::vector<TPlotLine> EnergySharesLines(const TRunResult& run) {
  const TEnergySharesSeries shares = ComputeEnergyShares(run.params, run.simulation.x1, run.simulation.x2);
  const std::vector<double> times = SampleTimes(run, 1, shares.size());
  TPlotLine first{times, {}, kFirstTraceColor};
  TPlotLine second{times, {}, kSecondTraceColor};
  TPlotLine spring{times, {}, kSpringTraceColor};
  for (const std::optional<TEnergyShares>& share : shares) {
    first.values.push_back(share ? std::optional(share->first) : std::nullopt);
    second.values.push_back(share ? std::optional(share->second) : std::nullopt);
    spring.values.push_back(share ? std::optional(share->spring) : std::nullopt);
  }
  return {spring, second, first};
}

TDrawnPlot DrawEnergySharesPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics,
                                const TRunResult& run) {
  return DrawPlot(canvas, size, metrics, "energy", "J", EnergySharesLines(run), false);
}

std::vector<TPlotLine> ModeSwingLines(const TRunResult& run, const TRunAnalysis& analysis, bool exact) {
  const std::optional<TModeBasis> basis = TModeBasis::Of(analysis.modes);
  if (!basis) return {};
  const TSimulation& simulation = run.simulation;
  const std::vector<double> times = SampleTimes(run, 0, simulation.x1.size());
  TPlotLine first{times, {}, kFirstModeColor};
  TPlotLine second{times, {}, kSecondModeColor};
  TPlotLine firstExact{times, {}, kFirstModeExactColor};
  TPlotLine secondExact{times, {}, kSecondModeExactColor};
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    const TModePair q = basis->CoordinatesOf({simulation.x1[n], simulation.x2[n]});
    first.values.push_back(100.0 * q[0]);
    second.values.push_back(100.0 * q[1]);
    const TModePair e = basis->CoordinatesOf({analysis.exactX1[n], analysis.exactX2[n]});
    firstExact.values.push_back(100.0 * e[0]);
    secondExact.values.push_back(100.0 * e[1]);
  }
  if (!exact) return {first, second};
  return {firstExact, secondExact, first, second};
}

TDrawnPlot DrawModeSwingsPlot(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics, const TRunResult& run,
                              const TRunAnalysis& analysis, bool exact) {
  return DrawPlot(canvas, size, metrics, "mode coordinates", "cm", ModeSwingLines(run, analysis, exact), true);
}

}  // namespace morvena
