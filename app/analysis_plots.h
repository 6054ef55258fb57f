#pragma once
// The analysis window's two small plots, drawn with the plotting unit on a
// canvas it is given. Both choose a vertical range from the values, symmetric
// about 0 and a round number wide, so that the one-decimal axis labels read.
// Values that are missing or too large for the plot are left out; nothing
// throws.

#include "analysis/run_analysis.h"
#include "plot/canvas.h"
#include "plot/unit2.h"

namespace morvena {

// 100 (E[n] / E(0) - 1) at X = n for n = 1 .. 99, in the first trace's red.
void DrawEnergyPlot(Unit2& plot, TCanvas& canvas, const TRunAnalysis& analysis);

// 100 (x[n] - exact(n dt)) in centimetres at X = n, n = 0 .. 100: the first
// pendulum red, the second green.
void DrawDeviationPlot(Unit2& plot, TCanvas& canvas, const TSimulation& simulation, const TRunAnalysis& analysis);

// The half-height of a plot that shows values up to `largest` in size: 0.5,
// 1, 2 or 5 times a power of ten, and at least 0.5 so the labels differ.
double RoundRange(double largest);

}  // namespace morvena
