#include <benchmark/benchmark.h>

#include "run/run_params_reader.h"
#include "model/pendulum.h"

namespace morvena {
namespace {

void BM_Simulate(benchmark::State& state) {
  const TRunParams params = ReadRunParams(InitialFieldTexts());
  for (auto _ : state) {
    benchmark::DoNotOptimize(Simulate(params));
  }
}
BENCHMARK(BM_Simulate);

void BM_ReadRunParams(benchmark::State& state) {
  const TFieldTexts texts = InitialFieldTexts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadRunParams(texts));
  }
}
BENCHMARK(BM_ReadRunParams);

}  // namespace
}  // namespace morvena
