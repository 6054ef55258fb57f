#pragma once
// A surface made new again: what a drawing that must not depend on earlier
// ones starts from.

#include "canvas/canvas.h"
#include "plot/unit2.h"

namespace morvena {

// Makes `canvas`, of `size`, what a new canvas is: white all over, the pen
// black, solid and 1 wide, at (0, 0).
void MakeFreshSurface(TCanvas& canvas, TSurfaceSize size);

}  // namespace morvena
