#include "app/analysis_plot_view.h"

#include <QPainter>

#include <cmath>
#include <utility>

#include "app/scaled_plot_canvas.h"

namespace morvena {

TAnalysisPlotView::TAnalysisPlotView(QWidget* parent) : TImageView(parent) {}

void TAnalysisPlotView::SetDraw(TDraw draw) {
  draw_ = std::move(draw);
  scaled_ = QImage();
  update();
}

void TAnalysisPlotView::paintEvent(QPaintEvent* event) {
  const qreal scale = devicePixelRatioF();
  if (!draw_ || (scale == 1.0 && size() == Picture().size())) {
    scaled_ = QImage();
    TImageView::paintEvent(event);
    return;
  }
  if (scaled_.isNull() || scaled_.devicePixelRatio() != scale || drawnFor_ != size()) {
    drawnFor_ = size();
    const TSurfaceSize size{width(), height()};
    scaled_ = QImage(static_cast<int>(std::ceil(size.width * scale)), static_cast<int>(std::ceil(size.height * scale)),
                     QImage::Format_RGB32);
    scaled_.fill(Qt::white);
    TScaledPlotCanvas canvas(scaled_, scale);
    draw_(canvas, size, canvas.Metrics());
    scaled_.setDevicePixelRatio(scale);
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), scaled_);
}

}  // namespace morvena
