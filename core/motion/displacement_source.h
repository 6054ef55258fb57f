#pragma once
// Where the motion window gets the two displacements from at a moment of the
// run. The samples of a run, interpolated, are always there; a closed-form
// solution can stand in for them through the same function type.

#include <functional>

#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena {

// The two pendulums' horizontal displacements at one moment, in metres.
struct TDisplacements {
  double x1 = 0.0;
  double x2 = 0.0;

  friend bool operator==(const TDisplacements&, const TDisplacements&) = default;
};

// Displacements at a time in seconds since the start of the run.
using TDisplacementSource = std::function<TDisplacements(double t)>;

// The samples of a run joined by straight lines: sample n at n * dt, exact
// there, and linear in between. Times before 0 give sample 0 and times after
// the last sample give the last one. dt must be positive (every completed run
// has one: a run with dt = 0 stands still, see SampledDisplacementAt).
TDisplacements SampledDisplacementAt(const TSimulation& simulation, double dt, double t);

// A source over a copy of the run's samples.
TDisplacementSource SampledDisplacements(const TSimulation& simulation, double dt);

}  // namespace morvena
