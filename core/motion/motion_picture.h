#pragma once
// How a motion frame looks, as a list of shapes that any toolkit paints in
// order: the colours, widths and outlines are decided here once, so the
// window and the browser page show the same picture. Coordinates are the
// frame's (pixels of the drawing area, origin at its top-left corner); texts
// are written in the front end's own font, inset from the area's edges.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "motion/motion_geometry.h"

namespace morvena {

struct TPictureColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const TPictureColour&, const TPictureColour&) = default;
};

// The bobs are red and green like their traces.
inline constexpr TPictureColour kFirstBobColour{255, 0, 0};
inline constexpr TPictureColour kSecondBobColour{0, 128, 0};

struct TPictureStroke {
  TPictureColour colour;
  double width = 1.0;  // pixels; ends and joins are round

  friend bool operator==(const TPictureStroke&, const TPictureStroke&) = default;
};

// An axis-parallel rectangle filled without an outline.
struct TFilledRectangle {
  TScenePoint topLeft;
  TScenePoint bottomRight;
  TPictureColour fill;

  friend bool operator==(const TFilledRectangle&, const TFilledRectangle&) = default;
};

// Straight lines through the points in turn.
struct TPolyline {
  std::vector<TScenePoint> points;
  TPictureStroke stroke;

  friend bool operator==(const TPolyline&, const TPolyline&) = default;
};

// A circle, filled, outlined (the stroke centred on the radius) or both.
struct TCircle {
  TScenePoint centre;
  double radius = 0.0;
  std::optional<TPictureColour> fill;
  std::optional<TPictureStroke> outline;

  friend bool operator==(const TCircle&, const TCircle&) = default;
};

enum class TTextPlace { kTopLeft, kTopRight, kBottomLeft, kCentre };

struct TPictureText {
  std::string text;
  TTextPlace place = TTextPlace::kTopLeft;
  TPictureColour colour;

  friend bool operator==(const TPictureText&, const TPictureText&) = default;
};

using TPictureShape = std::variant<TFilledRectangle, TPolyline, TCircle, TPictureText>;

struct TMotionPicture {
  TPictureColour background;
  std::vector<TPictureShape> shapes;  // painted in this order, over the background
  int textInset = 0;                  // pixels between a corner text and the area's edges

  friend bool operator==(const TMotionPicture&, const TMotionPicture&) = default;
};

// The frame's picture: the ceiling, the rods, the spring's coil, the bobs (a
// negative mass as a ring), the pivots and the corner texts.
TMotionPicture MotionPictureOf(const TMotionFrame& frame);

// What the area shows before any run has completed.
TMotionPicture NoRunMotionPicture();

}  // namespace morvena
