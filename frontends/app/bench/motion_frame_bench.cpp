// One frame of the motion window for a 600 x 400 drawing area, offscreen:
// the geometry alone, the painting alone, and both, which is what every tick
// of the 16 ms repaint timer costs.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "app/motion_painting.h"
#include "run/run_params_reader.h"
#include "motion/displacement_source.h"
#include "motion/motion_geometry.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

constexpr TMotionArea kArea{600, 400};

// Times spread over the default run, between samples, so interpolation is
// always at work.
double TimeOfIteration(std::int64_t iteration) {
  return 0.0137 * static_cast<double>(iteration % 700);
}

void BM_MotionFrameGeometry(benchmark::State& state) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TDisplacementSource source = SampledDisplacements(run.simulation, run.params.dt);
  std::int64_t iteration = 0;
  for (auto _ : state) {
    const double t = TimeOfIteration(iteration++);
    benchmark::DoNotOptimize(ComputeMotionFrame(run.params, t, source(t), kArea));
  }
}
BENCHMARK(BM_MotionFrameGeometry);

void BM_MotionFramePaint(benchmark::State& state) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TMotionFrame frame = ComputeMotionFrame(run.params, 0.0, {run.simulation.x1[0], run.simulation.x2[0]}, kArea);
  QImage image(kArea.width, kArea.height, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintMotionPicture(painter, image.rect(), MotionPictureOf(frame));
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_MotionFramePaint);

void BM_MotionFrame(benchmark::State& state) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TDisplacementSource source = SampledDisplacements(run.simulation, run.params.dt);
  QImage image(kArea.width, kArea.height, QImage::Format_ARGB32_Premultiplied);
  std::int64_t iteration = 0;
  for (auto _ : state) {
    const double t = TimeOfIteration(iteration++);
    QPainter painter(&image);
    PaintMotionPicture(painter, image.rect(), MotionPictureOf(ComputeMotionFrame(run.params, t, source(t), kArea)));
  }
  benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_MotionFrame);

}  // namespace
}  // namespace morvena

int main(int argc, char* argv[]) {
  // Text needs fonts, and fonts need a GUI application; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
