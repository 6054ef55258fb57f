#include "run/run_pipeline.h"

#include "plot/result_drawing.h"

namespace morvena {

TRunResult ComputeRun(const TFieldTexts& texts) {
  const TRunParams params = ReadRunParams(texts);
  return TRunResult{params, Simulate(params)};
}

void DrawRun(const TRunResult& run, Unit2& plot, TCanvas& canvas) {
  const TSimulation& simulation = run.simulation;
  DrawResult(plot, canvas, simulation.x1, simulation.x2, simulation.T);
}

TRunResult RunAndDraw(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas) {
  const TRunResult run = ComputeRun(texts);
  DrawRun(run, plot, canvas);
  return run;
}

}  // namespace morvena
