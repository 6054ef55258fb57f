#pragma once
// A plot of the analysis window as the screen shows it: at a scale of 1 and
// the canvas's own size the pixels of its image canvas (as TImageView shows
// them); at any other scale or size the same plot drawn again for the view's
// size in the screen's own pixels (scaled_plot_canvas.h), whenever the scale
// or the size it is shown at changes.

#include <QImage>

#include <functional>

#include "analysis_plot/analysis_plots.h"
#include "app/image_view.h"

namespace morvena {

class TAnalysisPlotView final : public TImageView {
  Q_OBJECT

 public:
  // Draws the plot on a canvas of a size, measuring text as given.
  using TDraw = std::function<void(TCanvas& canvas, TSurfaceSize size, const TTextMetrics& metrics)>;

  explicit TAnalysisPlotView(QWidget* parent);

  // What the plot is; none shows the canvas alone.
  void SetDraw(TDraw draw);

  // The picture painted at the scale and size it was last shown at; null at
  // a scale of 1 and the canvas's size, and before the first paint.
  const QImage& ScaledPicture() const { return scaled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TDraw draw_;
  QImage scaled_;
  QSize drawnFor_;  // the view's size the scaled picture is drawn for
};

}  // namespace morvena
