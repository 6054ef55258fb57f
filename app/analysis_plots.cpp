#include "app/analysis_plots.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/energy.h"
#include "app/plot_axis.h"

namespace morvena {
namespace {

// Values beyond this are left out: the axis could not span them.
constexpr double kLargestDrawn = 1e300;
constexpr int kPad = 4;
constexpr int kLabelGap = 10;  // at least this between two labels of the x axis
const QColor kGridColor{200, 200, 200};

bool Drawable(const std::optional<double>& v) { return v && std::isfinite(*v) && std::fabs(*v) <= kLargestDrawn; }

// A title with its power of ten: "name, ×10^e unit", the exponent raised and
// smaller where it is drawn.
struct TTitle {
  QString before;    // up to "×10", or the whole title
  QString exponent;  // empty for none
  QString after;

  QString Plain() const { return exponent.isEmpty() ? before : before + '^' + exponent + after; }
};

TTitle TitleOf(const QString& name, const QString& unit, int exponent) {
  if (exponent == 0) return {name + QStringLiteral(", ") + unit, {}, {}};
  return {name + QStringLiteral(", ×10"), QString::number(exponent), ' ' + unit};
}

QFont ExponentFont(const QFont& font) {
  QFont smaller = font;
  smaller.setPixelSize(std::max(6, QFontMetrics(font).height() * 2 / 3));
  return smaller;
}

int WidthOf(const TTitle& title, const QFont& font) {
  const QFontMetrics fm(font);
  const QFontMetrics small(ExponentFont(font));
  return fm.horizontalAdvance(title.before) + small.horizontalAdvance(title.exponent) +
         fm.horizontalAdvance(title.after);
}

// Draws the title with its top-left corner at `at`.
QRect DrawTitle(QPainter& painter, const TTitle& title, QPoint at, const QFont& font) {
  const QFontMetrics fm(font);
  const QFont smallFont = ExponentFont(font);
  const QFontMetrics small(smallFont);
  const int baseline = at.y() + fm.ascent();
  int x = at.x();
  painter.setFont(font);
  painter.drawText(x, baseline, title.before);
  x += fm.horizontalAdvance(title.before);
  if (!title.exponent.isEmpty()) {
    painter.setFont(smallFont);
    painter.drawText(x, baseline - fm.ascent() / 3, title.exponent);
    x += small.horizontalAdvance(title.exponent);
    painter.setFont(font);
    painter.drawText(x, baseline, title.after);
  }
  return {at, QSize(WidthOf(title, font), fm.height())};
}

std::vector<QString> Texts(const TAxisScale& axis) {
  std::vector<QString> texts;
  for (const std::string& label : axis.labels) texts.push_back(QString::fromStdString(label));
  return texts;
}

int WidestOf(const std::vector<QString>& texts, const QFontMetrics& fm) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, fm.horizontalAdvance(text));
  return widest;
}

}  // namespace

TDrawnPlot DrawPlot(QSize size, const QFont& font, const QString& yName, const QString& yUnit,
                    const std::vector<TPlotLine>& lines, bool symmetric) {
  const QFontMetrics fm(font);
  const int lineHeight = fm.height();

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
  const int plotHeight = std::max(size.height() - top - bottom, 1);
  const int yTicks = std::clamp(plotHeight / (2 * lineHeight), 2, 6);
  const TAxisScale yAxis = NiceAxis(vLow, vHigh, yTicks + 1);
  const std::vector<QString> yLabels = Texts(yAxis);
  const int left = WidestOf(yLabels, fm) + 2 * kPad;

  // As many x ticks as their labels leave room for.
  TAxisScale xAxis;
  std::vector<QString> xLabels;
  int halfWidestX = 0;
  int right = 0;
  for (int target = 8; target >= 2; --target) {
    xAxis = NiceAxis(tLow, tHigh, target);
    xLabels = Texts(xAxis);
    const int widest = WidestOf(xLabels, fm);
    halfWidestX = widest / 2 + 1;
    right = halfWidestX + kPad;
    const int plotWidth = size.width() - std::max(left, halfWidestX + kPad) - right;
    const auto gaps = static_cast<int>(xLabels.size()) - 1;
    if (gaps <= 0 || plotWidth / gaps >= widest + kLabelGap) break;
  }
  const int leftEdge = std::max(left, halfWidestX + kPad);
  const QRect area(leftEdge, top, std::max(size.width() - leftEdge - right, 1), plotHeight);

  TDrawnPlot plot;
  plot.image = QImage(size, QImage::Format_RGB32);
  plot.image.fill(Qt::white);
  plot.area = area;
  plot.xLabels = xLabels;
  plot.yLabels = yLabels;
  QPainter painter(&plot.image);
  painter.setFont(font);

  const auto xOf = [&](double t) {
    return area.left() + (t - xAxis.low) / (xAxis.high - xAxis.low) * (area.width() - 1);
  };
  const auto yOf = [&](double v) {
    return area.bottom() - (v - yAxis.low) / (yAxis.high - yAxis.low) * (area.height() - 1);
  };

  // The grid, the labels and the frame.
  painter.setPen(QPen(kGridColor, 1, Qt::DotLine));
  for (const double tick : xAxis.ticks) {
    const int x = qRound(xOf(tick));
    painter.drawLine(x, area.top(), x, area.bottom());
  }
  for (const double tick : yAxis.ticks) {
    const int y = qRound(yOf(tick));
    painter.drawLine(area.left(), y, area.right(), y);
  }
  painter.setPen(Qt::black);
  for (std::size_t i = 0; i < xAxis.ticks.size(); ++i) {
    const int width = fm.horizontalAdvance(xLabels[i]);
    const int x = std::clamp(qRound(xOf(xAxis.ticks[i])) - width / 2, 0, size.width() - width);
    const QRect rect(x, area.bottom() + xLabelsTop, width, lineHeight);
    painter.drawText(rect, Qt::AlignCenter, xLabels[i]);
    plot.texts.push_back({xLabels[i], rect});
  }
  for (std::size_t i = 0; i < yAxis.ticks.size(); ++i) {
    const int width = fm.horizontalAdvance(yLabels[i]);
    const int y = std::clamp(qRound(yOf(yAxis.ticks[i])) - lineHeight / 2, 0, size.height() - lineHeight);
    const QRect rect(area.left() - kPad - width, y, width, lineHeight);
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, yLabels[i]);
    plot.texts.push_back({yLabels[i], rect});
  }
  const TTitle xTitle = TitleOf(QStringLiteral("t"), QStringLiteral("s"), xAxis.exponent);
  const TTitle yTitle = TitleOf(yName, yUnit, yAxis.exponent);
  const int xTitleWidth = WidthOf(xTitle, font);
  const QPoint xTitleAt(std::max(0, area.center().x() - xTitleWidth / 2), area.bottom() + xLabelsTop + lineHeight + 1);
  plot.texts.push_back({xTitle.Plain(), DrawTitle(painter, xTitle, xTitleAt, font)});
  plot.texts.push_back({yTitle.Plain(), DrawTitle(painter, yTitle, QPoint(kPad, 1), font)});
  plot.xTitle = xTitle.Plain();
  plot.yTitle = yTitle.Plain();
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(0, 0, -1, -1));

  // The lines, without smoothing so each keeps its own colour exactly.
  painter.setClipRect(area);
  for (const TPlotLine& line : lines) {
    painter.setPen(QPen(line.color, 1));
    QPainterPath path;
    bool open = false;
    for (std::size_t i = 0; i < line.times.size() && i < line.values.size(); ++i) {
      if (!std::isfinite(line.times[i]) || !Drawable(line.values[i])) {
        open = false;
        continue;
      }
      const QPointF at(xOf(line.times[i]), yOf(*line.values[i]));
      if (open) {
        path.lineTo(at);
      } else {
        path.moveTo(at);
        open = true;
      }
    }
    painter.drawPath(path);
  }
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

TDrawnPlot DrawEnergyDriftPlot(QSize size, const QFont& font, const TRunResult& run, const TRunAnalysis& analysis) {
  TPlotLine drift{SampleTimes(run, 1, analysis.energy.atSample.size()), {}, kFirstTraceColor};
  const std::optional<double> start = analysis.energy.atStart;
  for (const std::optional<double>& e : analysis.energy.atSample) {
    if (e && start && *start != 0.0) {
      drift.values.push_back(100.0 * (*e / *start - 1.0));
    } else {
      drift.values.push_back(std::nullopt);
    }
  }
  return DrawPlot(size, font, QStringLiteral("energy drift"), QStringLiteral("%"), {drift}, true);
}

TDrawnPlot DrawDeviationPlot(QSize size, const QFont& font, const TRunResult& run, const TRunAnalysis& analysis) {
  const TSimulation& simulation = run.simulation;
  TPlotLine first{SampleTimes(run, 0, simulation.x1.size()), {}, kFirstTraceColor};
  TPlotLine second{first.times, {}, kSecondTraceColor};
  for (std::size_t n = 0; n < simulation.x1.size(); ++n) {
    first.values.push_back(100.0 * (simulation.x1[n] - analysis.exactX1[n]));
    second.values.push_back(100.0 * (simulation.x2[n] - analysis.exactX2[n]));
  }
  return DrawPlot(size, font, QStringLiteral("deviation"), QStringLiteral("cm"), {first, second}, true);
}

TDrawnPlot DrawEnergySharesPlot(QSize size, const QFont& font, const TRunResult& run) {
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
  return DrawPlot(size, font, QStringLiteral("energy"), QStringLiteral("J"), {spring, second, first}, false);
}

}  // namespace morvena
