#pragma once
// Everything the analysis tells about one completed run, from its parameters,
// its stored coefficients a11 .. a22 and its two sample series:
//
//   normal modes and beat period   (normal_modes.h)
//   how much of each mode the start holds (mode_amplitudes.h)
//   stability of the time step     (step_stability.h)
//   energy at t = 0 and samples 1 .. 99, and its largest drift (energy.h)
//   the exact solution at the sample times n dt, n = 0 .. 100, and the
//   largest deviation of the samples from it (exact_solution.h)
//
// Double-double arithmetic (analysis/double_double.h), the same bits on every
// build: it raises none of the model's floating-point faults and throws
// nothing. About 32 microseconds a run.

#include <optional>

#include "analysis/energy.h"
#include "analysis/exact_solution.h"
#include "analysis/mode_amplitudes.h"
#include "analysis/normal_modes.h"
#include "analysis/step_stability.h"
#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena {

struct TRunAnalysis {
  TNormalModes modes;
  // Each mode's amplitude and phase (or its growing or drifting terms) in the
  // start values; none where the motion is no sum of modes.
  std::optional<TModeStarts> modeStarts;
  TStepStability stability;
  TEnergy energy;
  // The exact displacements at the sample times, m; infinite or NaN where
  // they leave the double range.
  TSampleArray exactX1{};
  TSampleArray exactX2{};
  // The largest |x[n] - exact(n dt)| over both pendulums and n = 0 .. 100, m;
  // empty where it is not a finite double.
  std::optional<double> largestDeviation;

  friend bool operator==(const TRunAnalysis&, const TRunAnalysis&) = default;
};

TRunAnalysis AnalyseRun(const TRunParams& params, const TSimulation& simulation);

}  // namespace morvena
