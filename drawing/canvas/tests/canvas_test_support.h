#pragma once
// Small helpers for looking at a canvas's pixels in tests.

#include <set>
#include <utility>

#include "canvas/image_canvas.h"

namespace morvena::testing {

using TPixelSet = std::set<std::pair<int, int>>;  // (x, y)

// The pixels of the canvas that have `color`.
inline TPixelSet PixelsOfColor(const TImageCanvas& canvas, TColor color) {
  TPixelSet pixels;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.PixelAt(x, y) == color) {
        pixels.insert({x, y});
      }
    }
  }
  return pixels;
}

// Covers the whole canvas with `color`, so that what a drawing paints white
// shows against it.
inline void Flood(TImageCanvas& canvas, TColor color) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      canvas.Bits()[y * canvas.Width() + x] =
          0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    }
  }
}

}  // namespace morvena::testing
