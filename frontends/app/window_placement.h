#pragma once
// Where a window opened from the main window goes: beside it, so that the
// main window's plot stays in view, and clear of the other windows opened
// from it, on any screen it fits on (session/window_placement.h: PlaceBeside).

#include <QRect>

class QWidget;

namespace morvena {

// The area of the screen that `widget` is on that windows may cover.
QRect AvailableScreenOf(const QWidget& widget);

// Gives `window`, a window of `form`'s own not shown yet, its place and size
// by the session's PlaceBeside: its size hint as the preferred size, its minimum size hint
// as the smallest, `plot` (a widget of the form) to keep in view, and the
// frames of the form's other visible windows as taken.
void PlaceBesideForm(QWidget& window, const QWidget& form, const QWidget& plot);

}  // namespace morvena
