#include <benchmark/benchmark.h>

#include "analysis/exact_solution.h"
#include "analysis/run_analysis.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

// Everything --analysis and the analysis window compute for one run.
void BM_AnalyseRun(benchmark::State& state) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  for (auto _ : state) {
    benchmark::DoNotOptimize(AnalyseRun(run.params, run.simulation));
  }
}
BENCHMARK(BM_AnalyseRun);

// The exact solution at one arbitrary time, as a picture of the motion at a
// moment would ask for it.
void BM_ExactAt(benchmark::State& state) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TExactSolution exact(run.params, run.simulation.coupling);
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(exact.At(t));
    t += 0.01;
  }
}
BENCHMARK(BM_ExactAt);

}  // namespace
}  // namespace morvena
