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

#include <optional>

#include "run/run_params_reader.h"
#include "model/fault.h"
#include "model/pendulum.h"
#include "model/run_params.h"
#include "canvas/canvas.h"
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

// The same run from the fields' whole numbers, read already.
TRunResult ComputeRun(const TFieldNumbers& numbers);

// What a picture shows beyond the plain run. The default is the plain run,
// pixel for pixel.
struct TDrawOptions {
  // The exact solution of the same equations under the traces, four points
  // a sample (analysis/exact_solution.h, plot/result_drawing.h).
  bool exactSolution = false;

  friend bool operator==(const TDrawOptions&, const TDrawOptions&) = default;
};

// Draws a computed run: the frame, both traces and the T text.
// Throws TFloatingPointFault at the first point that faults; the exact
// solution never does.
void DrawRun(const TRunResult& run, Unit2& plot, TCanvas& canvas, const TDrawOptions& options = {});

// ComputeRun, then DrawRun. Throws what they throw.
TRunResult RunAndDraw(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas, const TDrawOptions& options = {});

// One press of the window's button, kept whole: what was read, what the
// model made of it, and how its picture went. Whoever follows the presses
// (the analysis, the motion, the saved pictures and data, the description for
// screen readers) reads it from here; nobody runs the model again.
struct TPress {
  TFieldTexts texts;                       // the fields as they were read
  TRunParams params;                       // what they were read as
  std::optional<TSimulation> simulation;   // what the model computed; none when it faulted
  std::optional<TFaultKind> modelFault;    // the model's fault; then nothing was drawn
  TPen penBefore;                          // the canvas's pen when the picture started
  TDrawOptions options;                    // what the picture showed beyond the plain run
  std::optional<TFaultKind> drawingFault;  // where the picture faulted, what was drawn before stays

  // The run went through the model and its picture without a fault.
  bool Completed() const { return simulation.has_value() && !drawingFault.has_value(); }
  // The fault the press ended with, if any.
  std::optional<TFaultKind> Fault() const { return modelFault ? modelFault : drawingFault; }
  // The parameters and simulation together; none when the model faulted.
  std::optional<TRunResult> Run() const;

  friend bool operator==(const TPress&, const TPress&) = default;
};

// One press: reads the texts, runs the model and draws the run on `canvas`
// from the pen it has now. A floating-point fault ends the press where it is
// raised and is kept in the value, not thrown; anything else (no memory, no
// font) propagates.
TPress RunPress(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas, const TDrawOptions& options = {});

// Draws a press's run again, without running the model, on `canvas` from the
// pen it has now and with `options`: the press as that picture records it.
// A press whose model faulted draws nothing.
TPress RedrawPress(const TPress& press, Unit2& plot, TCanvas& canvas, const TDrawOptions& options);

// Draws on `canvas` exactly what the press drew on its own: from its pen, with
// its options, up to its drawing fault. Throws nothing for that fault.
void ReplayPress(const TPress& press, Unit2& plot, TCanvas& canvas);

}  // namespace morvena
