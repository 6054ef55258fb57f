#include "session/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace morvena {

namespace {

constexpr int kGap = 8;

// The rectangle from the pixel (left, top) to the pixel (right, bottom),
// both inside; empty where right < left or bottom < top.
TScreenRect Between(int left, int top, int right, int bottom) {
  return {left, top, right - left + 1, bottom - top + 1};
}

bool Empty(const TScreenRect& rect) { return rect.width <= 0 || rect.height <= 0; }

TScreenSize Smaller(TScreenSize a, TScreenSize b) { return {std::min(a.width, b.width), std::min(a.height, b.height)}; }

TScreenSize Larger(TScreenSize a, TScreenSize b) { return {std::max(a.width, b.width), std::max(a.height, b.height)}; }

// `start` moved as little as needed to put [start, start + length) inside
// [low, high]; a length that does not fit starts at `low`.
int KeptInside(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length + 1)); }

// The largest rectangles of `area` that meet none of `obstacles`.
std::vector<TScreenRect> FreeRectangles(const TScreenRect& area, const std::vector<TScreenRect>& obstacles) {
  std::vector<TScreenRect> free{area};
  for (const TScreenRect& obstacle : obstacles) {
    std::vector<TScreenRect> cut;
    for (const TScreenRect& room : free) {
      if (!room.Meets(obstacle)) {
        cut.push_back(room);
        continue;
      }
      const TScreenRect pieces[] = {
          Between(room.left, room.top, obstacle.left - 1, room.Bottom()),
          Between(obstacle.Right() + 1, room.top, room.Right(), room.Bottom()),
          Between(room.left, room.top, room.Right(), obstacle.top - 1),
          Between(room.left, obstacle.Bottom() + 1, room.Right(), room.Bottom()),
      };
      for (const TScreenRect& piece : pieces) {
        if (!Empty(piece)) cut.push_back(piece);
      }
    }
    free.clear();
    for (const TScreenRect& room : cut) {
      const bool inside = std::any_of(cut.begin(), cut.end(),
                                      [&room](const TScreenRect& other) { return other != room && other.Holds(room); });
      if (!inside && std::find(free.begin(), free.end(), room) == free.end()) free.push_back(room);
    }
  }
  return free;
}

// The best frame in the free rooms: the largest, then the nearest to `ideal`.
std::optional<TScreenRect> BestFrame(const std::vector<TScreenRect>& rooms, TScreenSize preferred,
                                     TScreenSize minimum, int idealLeft, int idealTop) {
  std::optional<TScreenRect> best;
  const auto distance = [&](const TScreenRect& frame) {
    return std::abs(frame.left - idealLeft) + std::abs(frame.top - idealTop);
  };
  for (const TScreenRect& room : rooms) {
    TScreenSize size = Smaller(preferred, room.Size());
    if (size.width < minimum.width || size.height < minimum.height) continue;
    const bool shrunk = size != preferred;
    const int half = (room.height - kGap) / 2;
    if (shrunk && half >= minimum.height) size.height = std::min(size.height, half);
    const int x = KeptInside(idealLeft, size.width, room.left, room.Right());
    const int y = shrunk ? room.top : KeptInside(idealTop, size.height, room.top, room.Bottom());
    const TScreenRect frame{x, y, size.width, size.height};
    const std::int64_t area = std::int64_t{size.width} * size.height;
    const std::int64_t bestArea = best ? std::int64_t{best->width} * best->height : -1;
    if (area > bestArea || (area == bestArea && distance(frame) < distance(*best))) best = frame;
  }
  return best;
}

TScreenRect Widened(const TScreenRect& frame) {
  return {frame.left - kGap, frame.top - kGap, frame.width + 2 * kGap, frame.height + 2 * kGap};
}

}  // namespace

bool TScreenRect::Meets(const TScreenRect& other) const {
  if (Empty(*this) || Empty(other)) return false;
  return left <= other.Right() && other.left <= Right() && top <= other.Bottom() && other.top <= Bottom();
}

bool TScreenRect::Holds(const TScreenRect& other) const {
  if (Empty(*this) || Empty(other)) return false;
  return left <= other.left && other.Right() <= Right() && top <= other.top && other.Bottom() <= Bottom();
}

TScreenRect PlaceBeside(const TScreenRect& main, const TScreenRect& plot, TScreenSize preferred,
                        TScreenSize minimum, const TScreenRect& available, const std::vector<TScreenRect>& taken) {
  const int idealLeft = main.Right() + 1 + kGap;
  const int idealTop = main.top;
  for (const TScreenRect* kept : {&main, &plot}) {
    std::vector<TScreenRect> obstacles;
    for (const TScreenRect& frame : taken) obstacles.push_back(Widened(frame));
    obstacles.push_back(Widened(*kept));
    if (const std::optional<TScreenRect> frame =
            BestFrame(FreeRectangles(available, obstacles), preferred, minimum, idealLeft, idealTop)) {
      return *frame;
    }
  }
  // No room anywhere: against the screen's edge on the roomier side.
  const TScreenSize size = Larger(Smaller(preferred, available.Size()), minimum);
  const int roomRight = available.Right() - main.Right();
  const int roomLeft = main.left - available.left;
  const int x = roomRight >= roomLeft ? available.Right() + 1 - size.width : available.left;
  return {KeptInside(x, size.width, available.left, available.Right()),
          KeptInside(main.top, size.height, available.top, available.Bottom()), size.width, size.height};
}

}  // namespace morvena
