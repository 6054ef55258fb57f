#include "run/run_pipeline.h"

#include <optional>
#include <utility>

#include "analysis/exact_solution.h"
#include "plot/result_drawing.h"

namespace morvena {
namespace {

// Four points a sample: about one a pixel on the 400-pixel surface.
constexpr int kExactPointsPerSample = 4;

TExactOverlay ExactOverlayOf(const TRunResult& run) {
  const TExactSolution exact(run.params, run.simulation.coupling);
  const double h = run.params.dt / kExactPointsPerSample;
  TExactSeries series = exact.Series(h, ((kSampleCount - 1) * kExactPointsPerSample) + 1);
  return TExactOverlay{kExactPointsPerSample, std::move(series.x1), std::move(series.x2)};
}

}  // namespace

TRunResult ComputeRun(const TFieldTexts& texts) {
  const TRunParams params = ReadRunParams(texts);
  return TRunResult{params, Simulate(params)};
}

void DrawRun(const TRunResult& run, Unit2& plot, TCanvas& canvas, const TDrawOptions& options) {
  const TSimulation& simulation = run.simulation;
  std::optional<TExactOverlay> exact;
  if (options.exactSolution) exact = ExactOverlayOf(run);
  DrawResult(plot, canvas, simulation.x1, simulation.x2, simulation.T, exact ? &*exact : nullptr);
}

TRunResult RunAndDraw(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas) {
  const TRunResult run = ComputeRun(texts);
  DrawRun(run, plot, canvas);
  return run;
}

}  // namespace morvena
