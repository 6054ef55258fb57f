#pragma once
// Paints a motion picture (motion/motion_picture.h) with Qt's painter,
// antialiased, shape by shape in its order. The picture decides where
// everything goes and how it looks; this only turns it into Qt's calls.

#include <QColor>

#include "motion/motion_picture.h"

class QPainter;
class QRect;

namespace morvena {

inline const QColor kFirstBobColor{kFirstBobColour.red, kFirstBobColour.green, kFirstBobColour.blue};
inline const QColor kSecondBobColor{kSecondBobColour.red, kSecondBobColour.green, kSecondBobColour.blue};

// Paints over `area` (the rectangle the picture was made for), background
// included, the texts in the painter's font. Leaves the painter's state as it
// found it.
void PaintMotionPicture(QPainter& painter, const QRect& area, const TMotionPicture& picture);

}  // namespace morvena
