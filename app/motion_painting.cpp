#include "app/motion_painting.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstddef>

namespace morvena {

namespace {

const QColor kBackground{255, 255, 255};
const QColor kCeiling{160, 160, 160};
const QColor kRod{70, 70, 70};
const QColor kSpring{40, 40, 160};
const QColor kText{0, 0, 0};
constexpr double kRodWidth = 2.0;
constexpr double kSpringWidth = 1.5;
constexpr double kRingWidth = 3.0;  // a hollow bob's outline
constexpr double kPivotRadius = 3.0;
constexpr int kTextInset = 4;

QPointF At(TScenePoint point) {
  return {point.x, point.y};
}

void PaintBob(QPainter& painter, const TPendulumPose& pose, const QColor& color) {
  if (pose.hollow) {
    painter.setPen(QPen(color, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    // The ring's outer edge is the bob's edge.
    const double inner = std::max(0.0, pose.bobRadius - kRingWidth / 2.0);
    painter.drawEllipse(At(pose.bobCentre), inner, inner);
  } else {
    painter.setPen(QPen(color.darker(150), 1.0));
    painter.setBrush(color);
    painter.drawEllipse(At(pose.bobCentre), pose.bobRadius, pose.bobRadius);
  }
}

}  // namespace

void PaintMotionFrame(QPainter& painter, const QRect& area, const TMotionFrame& frame) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, kBackground);
  painter.translate(area.topLeft());

  painter.setPen(Qt::NoPen);
  painter.setBrush(kCeiling);
  painter.drawRect(QRectF(At(frame.ceilingTopLeft), At(frame.ceilingBottomRight)));

  painter.setPen(QPen(kRod, kRodWidth, Qt::SolidLine, Qt::RoundCap));
  for (const TPendulumPose& pose : frame.pendulums) {
    painter.drawLine(At(pose.pivot), At(pose.bobCentre));
  }

  QPolygonF coil;
  coil.reserve(static_cast<qsizetype>(frame.coil.size()));
  for (const TScenePoint& point : frame.coil) {
    coil << At(point);
  }
  painter.setPen(QPen(kSpring, kSpringWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(coil);

  const std::array<QColor, 2> colors{kFirstBobColor, kSecondBobColor};
  for (std::size_t i = 0; i < frame.pendulums.size(); ++i) {
    PaintBob(painter, frame.pendulums[i], colors[i]);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kText);
  for (const TPendulumPose& pose : frame.pendulums) {
    painter.drawEllipse(At(pose.pivot), kPivotRadius, kPivotRadius);
  }

  painter.setPen(kText);
  const QRect inset(kTextInset, kTextInset, area.width() - 2 * kTextInset, area.height() - 2 * kTextInset);
  painter.drawText(inset, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(frame.timeText));
  painter.drawText(inset, Qt::AlignRight | Qt::AlignTop, QString::fromStdString(frame.sampleText));
  painter.drawText(inset, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(frame.scaleText));
  painter.restore();
}

void PaintNoRun(QPainter& painter, const QRect& area) {
  painter.save();
  painter.fillRect(area, kBackground);
  painter.setPen(kText);
  painter.drawText(area, Qt::AlignCenter, QStringLiteral("No run yet: press Rataj."));
  painter.restore();
}

}  // namespace morvena
