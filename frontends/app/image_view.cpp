#include "app/image_view.h"

#include <QPainter>

#include <cstdint>

#include "canvas/image_canvas.h"

namespace morvena {

TImageView::TImageView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TImageView::ShowCanvas(const TImageCanvas& canvas) {
  // The canvas keeps its pixels as 0xFFRRGGBB words, which is exactly what a
  // 32-bit RGB image reads; the const constructor keeps the image from ever
  // detaching into a copy of its own.
  const auto bytesPerLine = static_cast<qsizetype>(canvas.Width()) * static_cast<qsizetype>(sizeof(std::uint32_t));
  picture_ = QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(), bytesPerLine,
                    QImage::Format_RGB32);
  update();
}

void TImageView::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace morvena
