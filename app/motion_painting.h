#pragma once
// Paints a motion frame with Qt's painter: the ceiling, the pivots, the rods,
// the spring's coil, the bobs (red and green like their traces, a negative
// mass as a ring) and the corner texts. Antialiased; the frame decides where
// everything goes, this only decides how it looks.

#include <QColor>

#include "motion/motion_geometry.h"

class QPainter;
class QRect;

namespace morvena {

inline const QColor kFirstBobColor{255, 0, 0};   // the red of the first trace
inline const QColor kSecondBobColor{0, 128, 0};  // the green of the second

// Paints over `area` (the rectangle the frame was computed for), background
// included. Leaves the painter's state as it found it.
void PaintMotionFrame(QPainter& painter, const QRect& area, const TMotionFrame& frame);

// What the area shows before any run has completed.
void PaintNoRun(QPainter& painter, const QRect& area);

}  // namespace morvena
