#include "app/motion_painting.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>

#include <type_traits>
#include <variant>

namespace morvena {

namespace {

QPointF At(TScenePoint point) {
  return {point.x, point.y};
}

QColor ColourOf(TPictureColour colour) {
  return {colour.red, colour.green, colour.blue};
}

void Paint(QPainter& painter, const QRect& /*area*/, int /*inset*/, const TFilledRectangle& rectangle) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColourOf(rectangle.fill));
  painter.drawRect(QRectF(At(rectangle.topLeft), At(rectangle.bottomRight)));
}

void Paint(QPainter& painter, const QRect& /*area*/, int /*inset*/, const TPolyline& line) {
  QPolygonF points;
  points.reserve(static_cast<qsizetype>(line.points.size()));
  for (const TScenePoint& point : line.points) points << At(point);
  painter.setPen(QPen(ColourOf(line.stroke.colour), line.stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(points);
}

void Paint(QPainter& painter, const QRect& /*area*/, int /*inset*/, const TCircle& circle) {
  if (circle.outline) {
    painter.setPen(QPen(ColourOf(circle.outline->colour), circle.outline->width));
  } else {
    painter.setPen(Qt::NoPen);
  }
  if (circle.fill) {
    painter.setBrush(ColourOf(*circle.fill));
  } else {
    painter.setBrush(Qt::NoBrush);
  }
  painter.drawEllipse(At(circle.centre), circle.radius, circle.radius);
}

void Paint(QPainter& painter, const QRect& area, int inset, const TPictureText& text) {
  painter.setPen(ColourOf(text.colour));
  const QString words = QString::fromStdString(text.text);
  if (text.place == TTextPlace::kCentre) {
    painter.drawText(QRect(QPoint(0, 0), area.size()), Qt::AlignCenter, words);
    return;
  }
  const QRect within(inset, inset, area.width() - 2 * inset, area.height() - 2 * inset);
  const Qt::Alignment alignment = text.place == TTextPlace::kTopLeft    ? (Qt::AlignLeft | Qt::AlignTop)
                                  : text.place == TTextPlace::kTopRight ? (Qt::AlignRight | Qt::AlignTop)
                                                                        : (Qt::AlignLeft | Qt::AlignBottom);
  painter.drawText(within, alignment, words);
}

}  // namespace

void PaintMotionPicture(QPainter& painter, const QRect& area, const TMotionPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, ColourOf(picture.background));
  painter.translate(area.topLeft());
  for (const TPictureShape& shape : picture.shapes) {
    std::visit([&](const auto& each) { Paint(painter, area, picture.textInset, each); }, shape);
  }
  painter.restore();
}

}  // namespace morvena
