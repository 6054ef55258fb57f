#pragma once
// The picture of one run: the labelled frame over 0..100 by -2..2, the first
// pendulum in red one unit above the middle, the second in green one unit
// below it (10 units a metre), "T = <n> s" at (320, 180), and the pen left
// black. A fault while drawing a trace ends the drawing there and leaves the
// pen in that trace's colour.

#include <string>
#include <vector>

#include "model/pendulum.h"
#include "canvas/canvas.h"
#include "plot/unit2.h"

namespace morvena {

// "T = ", the T value rounded half to even to a whole number, " s".
std::string FormatTText(double T);

inline constexpr TColor kExactRed = 0xA0A0FF;    // red 255, green 160, blue 160
inline constexpr TColor kExactGreen = 0x90D090;  // red 144, green 208, blue 144

// The exact displacements in metres at X = i / pointsPerSample, i = 0 ..
// 100 * pointsPerSample: several points between two samples, so that the
// lines follow the motion between the sample times too.
struct TExactOverlay {
  int pointsPerSample = 1;
  std::vector<double> x1;
  std::vector<double> x2;
};

void DrawResult(Unit2& plot, TCanvas& canvas, const TSampleArray& x1, const TSampleArray& x2, double T);

// The same picture with the exact solution under the traces; a null overlay
// draws exactly what the call above draws.
void DrawResult(Unit2& plot, TCanvas& canvas, const TSampleArray& x1, const TSampleArray& x2, double T,
                const TExactOverlay* exact);

}  // namespace morvena
