#pragma once
// The analysis window's three plots, drawn with Qt on pictures of their own:
// they are this window's, not the main window's, and keep none of its rules.
// Time runs along x in seconds (sample n at n dt); tick labels are round
// numbers, kept short by counting in a power of ten that the axis title
// names, and every label and title lies in the margins, inside the picture.
//
//   energy drift   100 (E[n] / E(0) - 1) per cent, samples 1 .. 99, red
//   deviation      100 (x[n] - exact(n dt)) cm, samples 0 .. 100: the first
//                  pendulum red, the second green
//   energy shares  each pendulum's own energy (kinetic plus gravitational)
//                  and the spring's, J, samples 1 .. 99: first red, second
//                  green, spring blue; in a beat the energy passes from one
//                  pendulum to the other and back
//
// Missing or non-finite values break a line; nothing throws.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

#include "analysis/run_analysis.h"
#include "run/run_pipeline.h"

namespace morvena {

inline const QColor kFirstTraceColor{255, 0, 0};
inline const QColor kSecondTraceColor{0, 128, 0};
inline const QColor kSpringTraceColor{0, 0, 255};

// A text on a plot and the rectangle it covers.
struct TPlotText {
  QString text;
  QRect rect;
};

struct TDrawnPlot {
  QImage image;
  QRect area;                     // the framed area the values are drawn in
  std::vector<TPlotText> texts;   // the tick labels and the two axis titles
  QString xTitle;
  QString yTitle;
  std::vector<QString> xLabels;
  std::vector<QString> yLabels;
};

// One line of a plot: a value (or none) at each time.
struct TPlotLine {
  std::vector<double> times;  // s
  std::vector<std::optional<double>> values;
  QColor color;
};

// A plot of `lines` on a white picture of `size` with the texts in `font`;
// `yName` and `yUnit` make the vertical axis's title. With `symmetric` the
// vertical axis is centred on 0.
TDrawnPlot DrawPlot(QSize size, const QFont& font, const QString& yName, const QString& yUnit,
                    const std::vector<TPlotLine>& lines, bool symmetric);

TDrawnPlot DrawEnergyDriftPlot(QSize size, const QFont& font, const TRunResult& run, const TRunAnalysis& analysis);
TDrawnPlot DrawDeviationPlot(QSize size, const QFont& font, const TRunResult& run, const TRunAnalysis& analysis);
TDrawnPlot DrawEnergySharesPlot(QSize size, const QFont& font, const TRunResult& run);

}  // namespace morvena
