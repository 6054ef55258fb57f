#include "app/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace morvena {
namespace {

constexpr int kGap = 8;

// `start` moved as little as needed to put [start, start + length) inside
// [low, high]; a length that does not fit starts at `low`.
int KeptInside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length + 1));
}

}  // namespace

QPoint PlaceBeside(const QRect& main, const QSize& window, const QRect& available) {
  const int rightStart = main.right() + 1 + kGap;
  const int leftStart = main.left() - kGap - window.width();
  // What is left over on each side once the window is there; negative where
  // it does not fit.
  const int roomRight = available.right() + 1 - (rightStart + window.width());
  const int roomLeft = leftStart - available.left();
  int x = 0;
  if (roomRight >= 0) {
    x = rightStart;
  } else if (roomLeft >= 0) {
    x = leftStart;
  } else {
    x = roomRight >= roomLeft ? available.right() + 1 - window.width() : available.left();
  }
  x = KeptInside(x, window.width(), available.left(), available.right());
  const int y = KeptInside(main.top(), window.height(), available.top(), available.bottom());
  return {x, y};
}

QRect AvailableScreenOf(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace morvena
