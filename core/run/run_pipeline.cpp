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

TRunResult ComputeRun(const TFieldTexts& texts) { return ComputeRun(ReadFieldNumbers(texts)); }

TRunResult ComputeRun(const TFieldNumbers& numbers) {
  const TRunParams params = RunParamsOf(numbers);
  return TRunResult{params, Simulate(params)};
}

void DrawRun(const TRunResult& run, Unit2& plot, TCanvas& canvas, const TDrawOptions& options) {
  const TSimulation& simulation = run.simulation;
  std::optional<TExactOverlay> exact;
  if (options.exactSolution) exact = ExactOverlayOf(run);
  DrawResult(plot, canvas, simulation.x1, simulation.x2, simulation.T, exact ? &*exact : nullptr);
}

TRunResult RunAndDraw(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas, const TDrawOptions& options) {
  const TRunResult run = ComputeRun(texts);
  DrawRun(run, plot, canvas, options);
  return run;
}

std::optional<TRunResult> TPress::Run() const {
  if (!simulation) return std::nullopt;
  return TRunResult{params, *simulation};
}

TPress RunPress(const TFieldTexts& texts, Unit2& plot, TCanvas& canvas, const TDrawOptions& options) {
  TPress press;
  press.texts = texts;
  press.params = ReadRunParams(texts);
  press.penBefore = canvas.Pen();
  press.options = options;
  try {
    press.simulation = Simulate(press.params);
  } catch (const TFloatingPointFault& fault) {
    press.modelFault = fault.Kind();
    return press;
  }
  return RedrawPress(press, plot, canvas, options);
}

TPress RedrawPress(const TPress& press, Unit2& plot, TCanvas& canvas, const TDrawOptions& options) {
  TPress redrawn = press;
  redrawn.penBefore = canvas.Pen();
  redrawn.options = options;
  redrawn.drawingFault.reset();
  if (const std::optional<TRunResult> run = press.Run()) {
    try {
      DrawRun(*run, plot, canvas, options);
    } catch (const TFloatingPointFault& fault) {
      redrawn.drawingFault = fault.Kind();
    }
  }
  return redrawn;
}

void ReplayPress(const TPress& press, Unit2& plot, TCanvas& canvas) {
  canvas.SetPenColor(press.penBefore.color);
  canvas.SetPenStyle(press.penBefore.style);
  canvas.SetPenWidth(press.penBefore.width);
  const std::optional<TRunResult> run = press.Run();
  if (!run) return;
  try {
    DrawRun(*run, plot, canvas, press.options);
  } catch (const TFloatingPointFault&) {
    // The press's picture ended here too.
  }
}

}  // namespace morvena
