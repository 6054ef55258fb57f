#include "motion/motion_geometry.h"

#include <algorithm>
#include <cmath>

#include "model/decimal_text.h"
#include "model/pendulum.h"

namespace morvena {

namespace {

// Locale-independent: the window's locale may write decimal commas, the
// readout never does.
std::string Fixed(double value, int decimals) { return FixedDecimal(value, decimals); }

// At least three significant digits and never an exponent: "423", "9.26", "0.0120".
std::string ThreeDigits(double value) {
  if (!(value > 0.0)) {
    return "0";
  }
  const int magnitude = static_cast<int>(std::floor(std::log10(value)));
  return Fixed(value, std::max(0, 2 - magnitude));
}

double RodAngle(double x, double l) {
  const double reach = x / l;
  if (std::isnan(reach)) {
    return 0.0;
  }
  return std::asin(std::clamp(reach, -1.0, 1.0));
}

TScenePoint Along(TScenePoint from, TScenePoint to, double fraction) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return {from.x + dx * fraction, from.y + dy * fraction};
}

std::vector<TScenePoint> Coil(TScenePoint start, TScenePoint end, double halfWidth) {
  constexpr double kLead = 0.1;  // of the spring's length, straight at each end
  constexpr int kCorners = 2 * kCoilTurns;
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  const double length = std::hypot(dx, dy);
  // Across the spring; a spring pressed to nothing still zigzags upright.
  double acrossX = 0.0;
  double acrossY = -1.0;
  if (length > 0.0) {
    acrossX = -dy / length;
    acrossY = dx / length;
  }
  std::vector<TScenePoint> points;
  points.reserve(kCorners + 4);
  points.push_back(start);
  points.push_back(Along(start, end, kLead));
  for (int corner = 0; corner < kCorners; ++corner) {
    const double fraction = kLead + (1.0 - 2.0 * kLead) * (corner + 0.5) / kCorners;
    const TScenePoint middle = Along(start, end, fraction);
    const double side = corner % 2 == 0 ? halfWidth : -halfWidth;
    points.push_back({middle.x + acrossX * side, middle.y + acrossY * side});
  }
  points.push_back(Along(start, end, 1.0 - kLead));
  points.push_back(end);
  return points;
}

}  // namespace

int SampleReachedAt(double t, double dt) {
  constexpr double kRounding = 1e-9;
  if (!(dt > 0.0) || !(t > 0.0)) {
    return 0;
  }
  const double position = std::floor(t / dt + kRounding);
  return static_cast<int>(std::min(position, static_cast<double>(kSampleCount - 1)));
}

TMotionFrame ComputeMotionFrame(const TRunParams& params, double t, const TDisplacements& x, TMotionArea area) {
  const double l = params.l;
  const double largerRadius = kLargerBobRadiusInRods * l;
  const double pivotSpacing = kPivotSpacingInRods * l;
  const double sceneWidth = pivotSpacing + 2.0 * (l + largerRadius);
  const double sceneHeight = kCeilingThicknessInRods * l + l + largerRadius;
  const double usableWidth = std::max(0, area.width - 2 * kSideMarginPixels);
  const double usableHeight = std::max(0, area.height - 2 * kTextBandPixels);
  const double scale = std::min(usableWidth / sceneWidth, usableHeight / sceneHeight);

  // Pivots sit on the ceiling's lower edge, the scene centred in the usable area.
  const double centreX = area.width / 2.0;
  const double sceneTop = kTextBandPixels + (usableHeight - sceneHeight * scale) / 2.0;
  const double ceilingBottom = sceneTop + kCeilingThicknessInRods * l * scale;

  TMotionFrame frame;
  frame.pixelsPerMetre = scale;
  const double halfCeiling = (pivotSpacing / 2.0 + kCeilingOverhangInRods * l) * scale;
  frame.ceilingTopLeft = {centreX - halfCeiling, sceneTop};
  frame.ceilingBottomRight = {centreX + halfCeiling, ceilingBottom};

  const double largerMass = std::max(std::abs(params.m1), std::abs(params.m2));
  const std::array<double, 2> masses{params.m1, params.m2};
  const std::array<double, 2> displacements{x.x1, x.x2};
  const std::array<double, 2> pivotX{centreX - pivotSpacing / 2.0 * scale, centreX + pivotSpacing / 2.0 * scale};
  for (std::size_t i = 0; i < 2; ++i) {
    TPendulumPose& pose = frame.pendulums[i];
    pose.pivot = {pivotX[i], ceilingBottom};
    pose.angle = RodAngle(displacements[i], l);
    const double rod = l * scale;
    pose.bobCentre = {pose.pivot.x + rod * std::sin(pose.angle), pose.pivot.y + rod * std::cos(pose.angle)};
    const double share = largerMass > 0.0 ? std::abs(masses[i]) / largerMass : 0.0;
    pose.bobRadius = largerRadius * scale * std::sqrt(share);
    pose.hollow = masses[i] < 0.0;
  }

  frame.springStart = Along(frame.pendulums[0].pivot, frame.pendulums[0].bobCentre, kSpringAttachmentOnRod);
  frame.springEnd = Along(frame.pendulums[1].pivot, frame.pendulums[1].bobCentre, kSpringAttachmentOnRod);
  frame.coil = Coil(frame.springStart, frame.springEnd, kCoilHalfWidthInRods * l * scale);

  frame.sample = SampleReachedAt(t, params.dt);
  frame.timeText = "t = " + Fixed(t, 2) + " s";
  frame.sampleText = "n = " + std::to_string(frame.sample);
  frame.scaleText = "1 m = " + ThreeDigits(scale) + " px";
  return frame;
}

}  // namespace morvena
