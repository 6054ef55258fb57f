#pragma once
// Where a window opened from the main window goes: beside it, so that the
// main window's plot stays in view.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace morvena {

// The top-left corner of the frame of a window of outer size `window` next
// to the main window's frame `main`, inside the screen's `available` area:
// to the right of it where that side has room, else to the left, top edges
// level; where neither side has room, on the roomier side, against the
// screen's edge, covering as little of the main window as the screen allows.
// The window is kept on the screen as far as its size lets it.
QPoint PlaceBeside(const QRect& main, const QSize& window, const QRect& available);

// The area of the screen that `widget` is on that windows may cover.
QRect AvailableScreenOf(const QWidget& widget);

}  // namespace morvena
