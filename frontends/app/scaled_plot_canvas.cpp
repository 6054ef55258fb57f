#include "app/scaled_plot_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "canvas/glyph_font.h"

namespace morvena {
namespace {

QColor ColorOf(TColor color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr TColor kBrush = clWhite;
constexpr TColor kFontColor = clBlack;

}  // namespace

TScaledPlotCanvas::TScaledPlotCanvas(QImage& image, qreal scale) : image_(image), scale_(scale), font_(kFontFamily) {
  font_.setStyleHint(QFont::SansSerif);
  font_.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontPixelSize * scale))));
}

TScaledPlotCanvas::~TScaledPlotCanvas() = default;

TTextMetrics TScaledPlotCanvas::Metrics() const {
  const QFontMetricsF metrics(font_);
  const qreal scale = scale_;
  return {[metrics, scale](std::string_view text) {
            return static_cast<std::int64_t>(std::ceil(metrics.horizontalAdvance(Latin1(text)) / scale));
          },
          static_cast<int>(std::ceil(metrics.height() / scale))};
}

int TScaledPlotCanvas::Device(std::int64_t pixel) const {
  return static_cast<int>(std::lround(static_cast<double>(pixel) * scale_));
}

int TScaledPlotCanvas::LineWidth() const {
  return std::max(1, static_cast<int>(std::lround(std::max(pen_.width, 1) * scale_)));
}

void TScaledPlotCanvas::FillPixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor color) {
  const int width = LineWidth();
  QRect pixels(QPoint(Device(x0), Device(y0)), QPoint(Device(x1) + width - 1, Device(y1) + width - 1));
  // What lies inside a rectangle's outline stays inside it: a line as wide
  // as the scale may reach a pixel further than its plot pixel does.
  if (inside_.contains(QPoint(static_cast<int>(x0), static_cast<int>(y0))) &&
      inside_.contains(QPoint(static_cast<int>(x1), static_cast<int>(y1)))) {
    pixels &= insidePixels_;
  }
  QPainter painter(&image_);
  painter.fillRect(pixels, ColorOf(color));
}

void TScaledPlotCanvas::LineTo(TPoint to) {
  const TPoint from = position_;
  position_ = to;
  if (from == to) return;
  // The pixel at `to` is left out, as on the pixel canvas.
  if (from.x == to.x || from.y == to.y) {
    const std::int64_t dx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    const std::int64_t dy = to.y > from.y ? 1 : (to.y < from.y ? -1 : 0);
    const TPoint last{to.x - dx, to.y - dy};
    if (pen_.style == TPenStyle::psSolid) {
      FillPixels(std::min(from.x, last.x), std::min(from.y, last.y), std::max(from.x, last.x),
                 std::max(from.y, last.y), pen_.color);
      return;
    }
    // Dotted: every other pixel of the plot, each one a square of the line's
    // width, so the dots are as even as the pixels.
    for (TPoint at = from; at != to; at = {at.x + dx, at.y + dy}) {
      const std::int64_t step = std::llabs(at.x - from.x) + std::llabs(at.y - from.y);
      if (step % 2 == 0) FillPixels(at.x, at.y, at.x, at.y, pen_.color);
    }
    return;
  }
  const qreal half = LineWidth() / 2.0;
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(ColorOf(pen_.color), LineWidth(), pen_.style == TPenStyle::psDot ? Qt::DotLine : Qt::SolidLine,
           Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.drawLine(QPointF(Device(from.x) + half, Device(from.y) + half), QPointF(Device(to.x) + half, Device(to.y) + half));
}

void TScaledPlotCanvas::Rectangle(TPoint topLeft, TPoint bottomRight) {
  if (bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y) return;
  const std::int64_t right = bottomRight.x - 1;
  const std::int64_t bottom = bottomRight.y - 1;
  // The outline's four lines lie outside the pixels inside it, each as wide
  // as a line: the left and top end where the inside begins.
  const int width = LineWidth();
  const int left = Device(topLeft.x + 1) - width;
  const int top = Device(topLeft.y + 1) - width;
  const QRect outer(QPoint(left, top), QPoint(Device(right) + width - 1, Device(bottom) + width - 1));
  insidePixels_ = QRect(QPoint(Device(topLeft.x + 1), Device(topLeft.y + 1)), QPoint(Device(right) - 1, Device(bottom) - 1));
  inside_ = QRect(QPoint(static_cast<int>(topLeft.x + 1), static_cast<int>(topLeft.y + 1)),
                  QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1)));
  QPainter painter(&image_);
  painter.fillRect(outer, ColorOf(pen_.color));
  painter.fillRect(insidePixels_, ColorOf(kBrush));
}

void TScaledPlotCanvas::TextOut(TPoint topLeft, std::string_view text) {
  const QString string = Latin1(text);
  const QFontMetricsF metrics(font_);
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(string)));
  const int height = static_cast<int>(std::ceil(metrics.height()));
  const QPoint at(Device(topLeft.x), Device(topLeft.y));
  QPainter painter(&image_);
  painter.fillRect(QRect(at, QSize(width, height)), ColorOf(kBrush));
  painter.setFont(font_);
  painter.setPen(ColorOf(kFontColor));
  painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), string);
  position_ = {topLeft.x + Metrics().width(text), topLeft.y};
}

}  // namespace morvena
