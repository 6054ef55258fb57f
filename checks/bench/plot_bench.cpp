#include <benchmark/benchmark.h>

#include "canvas/image_canvas.h"
#include "canvas/svg_canvas.h"
#include "plot/label_text.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

constexpr int kSide = 400;

void BM_DrawFrame(benchmark::State& state) {
  TImageCanvas canvas(kSide, kSide);
  Unit2 plot(TSurfaceSize{kSide, kSide});
  for (auto _ : state) {
    plot.DrawFrame(canvas, 5, 6, 0, 100, -2, 2);
    benchmark::DoNotOptimize(canvas.Bits());
  }
}
BENCHMARK(BM_DrawFrame);

// What one press of the button costs: the nine texts read, the model run, and
// the whole picture drawn on the window's 400 x 400 surface.
void BM_WholeRun(benchmark::State& state) {
  const TFieldTexts texts = InitialFieldTexts();
  TImageCanvas canvas(kSide, kSide);
  Unit2 plot(TSurfaceSize{kSide, kSide});
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunAndDraw(texts, plot, canvas));
    benchmark::DoNotOptimize(canvas.Bits());
  }
}
BENCHMARK(BM_WholeRun);

// The same run as an SVG document, as morvena-cli --svg and the window's
// Save picture… make it: a fresh vector canvas each time.
void BM_WholeRunSvg(benchmark::State& state) {
  const TFieldTexts texts = InitialFieldTexts();
  for (auto _ : state) {
    TSvgCanvas canvas(kSide, kSide);
    Unit2 plot(TSurfaceSize{kSide, kSide});
    RunAndDraw(texts, plot, canvas);
    benchmark::DoNotOptimize(canvas.Document());
  }
}
BENCHMARK(BM_WholeRunSvg);

void BM_FormatLabel(benchmark::State& state) {
  const double values[] = {-2.0, -4.0 / 3.0, -2.0 / 3.0, 0.0, 2.0 / 3.0, 4.0 / 3.0, 2.0, 100.0};
  for (auto _ : state) {
    for (const double v : values) benchmark::DoNotOptimize(FormatLabel(v));
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FormatLabel);

}  // namespace
}  // namespace morvena
