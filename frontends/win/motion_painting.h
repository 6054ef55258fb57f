#pragma once
// The motion's picture (motion/motion_picture.h) painted with GDI, shape by
// shape in the order given: the background, the filled rectangles, the
// lines with round ends and joins, the circles and the corner texts in
// `font`.

#include "win/windows_api.h"

#include "motion/motion_picture.h"

namespace morvena::win {

// Paints `picture` into `area` of `dc`, whose top-left corner is the
// picture's origin.
void PaintMotionPicture(HDC dc, const RECT& area, const TMotionPicture& picture, HFONT font);

}  // namespace morvena::win
