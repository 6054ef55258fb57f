#pragma once
// Where a window opened from the main window goes: beside it, so that the
// main window's plot stays in view, and clear of the other windows opened
// from it, on any screen it fits on.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace morvena {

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
// holds its minimum, so that the next one finds room beside it. Where no room holds even its minimum, the main window's form may
// be covered but not its plot; where even that fails, it goes against the
// screen's edge on the roomier side of the main window, its size cut to the
// screen.
QRect PlaceBeside(const QRect& main, const QRect& plot, const QSize& preferred, const QSize& minimum,
                  const QRect& available, const QList<QRect>& taken = {});

// The area of the screen that `widget` is on that windows may cover.
QRect AvailableScreenOf(const QWidget& widget);

// Gives `window`, a window of `form`'s own not shown yet, its place and size
// by PlaceBeside: its size hint as the preferred size, its minimum size hint
// as the smallest, `plot` (a widget of the form) to keep in view, and the
// frames of the form's other visible windows as taken.
void PlaceBesideForm(QWidget& window, const QWidget& form, const QWidget& plot);

}  // namespace morvena
