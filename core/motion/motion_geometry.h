#pragma once
// The picture of the two pendulums at one moment, as numbers: where the
// ceiling, pivots, rods, bobs and spring go in a drawing area of a given size,
// and the texts written in its corners. The motion window only paints this.
//
// Coordinates are pixels of the drawing area, x to the right and y downwards,
// origin at its top-left corner. Everything that stands for a length of the
// apparatus is drawn at one scale, chosen so that both pendulums fit at any
// angle: the rods stand for l, the pivots are kPivotSpacingInRods * l apart,
// and a bob's horizontal offset from its pivot is its displacement at that
// scale. The rod's angle from the vertical is asin(x / l), held at +-90
// degrees once |x| is beyond l.

#include <array>
#include <string>
#include <vector>

#include "model/run_params.h"
#include "motion/displacement_source.h"

namespace morvena {

inline constexpr double kPivotSpacingInRods = 0.6;
// Where the spring is fixed on each rod, measured from the pivot.
inline constexpr double kSpringAttachmentOnRod = 0.5;
// The radius of the heavier bob; the other's area is in proportion to its mass.
inline constexpr double kLargerBobRadiusInRods = 0.1;
inline constexpr double kCeilingThicknessInRods = 0.05;
inline constexpr double kCeilingOverhangInRods = 0.25;
inline constexpr double kCoilHalfWidthInRods = 0.03;
inline constexpr int kCoilTurns = 8;
// Bands at the top and bottom of the area hold the corner texts; the sides
// keep a small margin.
inline constexpr int kTextBandPixels = 22;
inline constexpr int kSideMarginPixels = 8;

struct TMotionArea {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

struct TScenePoint {
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const TScenePoint&, const TScenePoint&) = default;
};

struct TPendulumPose {
  TScenePoint pivot;
  TScenePoint bobCentre;  // the rod's lower end
  double angle = 0.0;     // radians from straight down, positive to the right, within [-pi/2, pi/2]
  double bobRadius = 0.0;  // pixels; areas of the two bobs are as |m1| to |m2|
  bool hollow = false;    // a negative mass

  friend bool operator==(const TPendulumPose&, const TPendulumPose&) = default;
};

struct TMotionFrame {
  // The ceiling bar, a rectangle whose lower edge holds both pivots.
  TScenePoint ceilingTopLeft;
  TScenePoint ceilingBottomRight;
  std::array<TPendulumPose, 2> pendulums;
  // The spring's ends on the two rods and its drawn line from springStart to
  // springEnd: a straight lead at each end and a zigzag of kCoilTurns turns
  // between them that stretches with the distance of the ends.
  TScenePoint springStart;
  TScenePoint springEnd;
  std::vector<TScenePoint> coil;
  double pixelsPerMetre = 0.0;
  int sample = 0;           // the last sample reached at this time, 0 .. 100
  std::string timeText;     // "t = 3.40 s"
  std::string sampleText;   // "n = 34"
  std::string scaleText;    // "1 m = 423 px", at least three significant digits

  friend bool operator==(const TMotionFrame&, const TMotionFrame&) = default;
};

// The frame for a run with these parameters (l > 0 as in every completed
// run), at time t seconds with the displacements x. An area too small for
// the bands draws everything at scale 0.
TMotionFrame ComputeMotionFrame(const TRunParams& params, double t, const TDisplacements& x, TMotionArea area);

// The last sample whose time n * dt is not after t, within 0 .. 100; a time
// that is a sample's time up to rounding counts as that sample. dt = 0 gives 0.
int SampleReachedAt(double t, double dt);

}  // namespace morvena
