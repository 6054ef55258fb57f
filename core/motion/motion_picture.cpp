#include "motion/motion_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace morvena {
namespace {

constexpr TPictureColour kBackground{255, 255, 255};
constexpr TPictureColour kCeiling{160, 160, 160};
constexpr TPictureColour kRod{70, 70, 70};
constexpr TPictureColour kSpring{40, 40, 160};
constexpr TPictureColour kText{0, 0, 0};
// A solid bob is outlined in a darker shade of its colour, two thirds of its
// brightness, so that it stands out where it passes over the rod or the
// other bob.
constexpr std::array<TPictureColour, 2> kBobOutlines{TPictureColour{170, 0, 0}, TPictureColour{0, 85, 0}};
constexpr std::array<TPictureColour, 2> kBobColours{kFirstBobColour, kSecondBobColour};
constexpr double kRodWidth = 2.0;
constexpr double kSpringWidth = 1.5;
constexpr double kBobOutlineWidth = 1.0;
constexpr double kRingWidth = 3.0;  // a hollow bob's outline
constexpr double kPivotRadius = 3.0;
constexpr int kTextInset = 4;

TCircle Bob(const TPendulumPose& pose, std::size_t which) {
  if (pose.hollow) {
    // The ring's outer edge is the bob's edge.
    const double radius = std::max(0.0, pose.bobRadius - kRingWidth / 2.0);
    return {pose.bobCentre, radius, std::nullopt, TPictureStroke{kBobColours[which], kRingWidth}};
  }
  return {pose.bobCentre, pose.bobRadius, kBobColours[which], TPictureStroke{kBobOutlines[which], kBobOutlineWidth}};
}

}  // namespace

TMotionPicture MotionPictureOf(const TMotionFrame& frame) {
  TMotionPicture picture{kBackground, {}, kTextInset};
  std::vector<TPictureShape>& shapes = picture.shapes;
  shapes.emplace_back(TFilledRectangle{frame.ceilingTopLeft, frame.ceilingBottomRight, kCeiling});
  for (const TPendulumPose& pose : frame.pendulums) {
    shapes.emplace_back(TPolyline{{pose.pivot, pose.bobCentre}, TPictureStroke{kRod, kRodWidth}});
  }
  shapes.emplace_back(TPolyline{frame.coil, TPictureStroke{kSpring, kSpringWidth}});
  for (std::size_t i = 0; i < frame.pendulums.size(); ++i) {
    shapes.emplace_back(Bob(frame.pendulums[i], i));
  }
  for (const TPendulumPose& pose : frame.pendulums) {
    shapes.emplace_back(TCircle{pose.pivot, kPivotRadius, kText, std::nullopt});
  }
  shapes.emplace_back(TPictureText{frame.timeText, TTextPlace::kTopLeft, kText});
  shapes.emplace_back(TPictureText{frame.sampleText, TTextPlace::kTopRight, kText});
  shapes.emplace_back(TPictureText{frame.scaleText, TTextPlace::kBottomLeft, kText});
  return picture;
}

TMotionPicture NoRunMotionPicture() {
  return {kBackground, {TPictureText{"No run yet: press Rataj.", TTextPlace::kCentre, kText}}, kTextInset};
}

}  // namespace morvena
