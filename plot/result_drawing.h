#pragma once
// The picture of one run: the labelled frame over 0..100 by -2..2, the first
// pendulum in red one unit above the middle, the second in green one unit
// below it (10 units a metre), "T = <n> s" at (320, 180), and the pen left
// black. A fault while drawing a trace ends the drawing there and leaves the
// pen in that trace's colour.

#include <string>

#include "model/pendulum.h"
#include "plot/canvas.h"
#include "plot/unit2.h"

namespace morvena {

// "T = ", the T value rounded half to even to a whole number, " s".
std::string FormatTText(double T);

void DrawResult(Unit2& plot, TCanvas& canvas, const TSampleArray& x1, const TSampleArray& x2, double T);

}  // namespace morvena
