#pragma once
// Where a window opened from the main window goes: beside it, so that the
// main window's plot stays in view, and clear of the other windows opened
// from it, on any screen it fits on. In the screen's pixels; the same rule
// under every toolkit.

#include <vector>

namespace morvena {

struct TScreenSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const TScreenSize&, const TScreenSize&) = default;
};

// A rectangle of the screen: its top-left pixel and its size.
struct TScreenRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  // The last column and row inside it.
  int Right() const { return left + width - 1; }
  int Bottom() const { return top + height - 1; }
  TScreenSize Size() const { return {width, height}; }
  // Whether the two share a pixel; an empty rectangle shares none.
  bool Meets(const TScreenRect& other) const;
  // Whether every pixel of `other`, which is not empty, is inside this one.
  bool Holds(const TScreenRect& other) const;

  friend bool operator==(const TScreenRect&, const TScreenRect&) = default;
};

// The frame (place and outer size) of a window that would like to be
// `preferred` large and can be made as small as `minimum`, opened from the
// main window whose frame is `main` and whose plot is at `plot`, inside the
// screen's `available` area, where the frames `taken` of other such windows
// already are.
//
// It goes where the largest part of its preferred size fits without covering
// the main window or a taken frame: to the right of the main window where
// that has room, top edges level, else wherever on the screen leaves it
// largest (to the left, below, above), as near that place as it can be. A
// window that had to be made smaller than it would like goes to the top of
// the free room and takes at most half of its height where the other half
// holds its minimum, so that the next one finds room beside it. Where no
// room holds even its minimum, the main window's form may be covered but not
// its plot; where even that fails, it goes against the screen's edge on the
// roomier side of the main window, its size cut to the screen.
TScreenRect PlaceBeside(const TScreenRect& main, const TScreenRect& plot, TScreenSize preferred,
                        TScreenSize minimum, const TScreenRect& available,
                        const std::vector<TScreenRect>& taken = {});

}  // namespace morvena
