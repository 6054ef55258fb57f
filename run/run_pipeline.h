#pragma once
// One run, from the nine typed texts to the picture. Every caller takes this
// path: the window's button, morvena-cli, the benchmarks, the fuzz targets and
// the tests; features that need a run's results hook in here.
//
//   texts --ReadRunParams--> TRunParams --Simulate--> TSimulation --DrawResult--> canvas
//
// The texts are read leniently (anything that is not a whole number is 0),
// the model runs in extended precision, and the picture is drawn through the
// plotting unit. A floating-point fault ends the run at the operation that
// raises it: nothing after it is computed or drawn, and what was drawn before
// stays on the canvas.

#include "input/run_params_reader.h"
#include "model/pendulum.h"
#include "model/run_params.h"
#include "plot/canvas.h"
#include "plot/unit2.h"

namespace morvena {

// What a run that got through the model knows: its inputs in SI units and
// everything the model computed from them.
struct TRunResult {
  TRunParams params;
  TSimulation simulation;

  friend bool operator==(const TRunResult&, const TRunResult&) = default;
};

// Reads the texts as the fields are read and runs the model.
// Throws TFloatingPointFault where the model faults.
TRunResult ComputeRun(const TFieldTexts& texts);

// What a picture shows beyond the plain run. The default is the plain run,
// pixel for pixel.
struct TDrawOptions {
  // The exact solution of the same equations under the traces, four points
  // a sample (analysis/exact_solution.h, plot/result_drawing.h).
  bool exactSolution = false;
};

// Draws a computed run: the frame, both traces and the T text.
// Throws TFloatingPointFault at the first point that faults; the exact
// solution never does.
void DrawRun(const TRunResult& run, Unit2& plot, TCanvas& canvas, const TDrawOptions& options = {});

// ComputeRun, then DrawRun: one press of the window's button.
TRunResult RunAndDraw(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas);

}  // namespace morvena
