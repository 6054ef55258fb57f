#pragma once
// The exact solution of a run's equations as a displacement source, for the
// motion window's "Exact motion".

#include <optional>

#include "model/pendulum.h"
#include "model/run_params.h"
#include "motion/displacement_source.h"

namespace morvena {

// The exact displacements of the run with these start values and coupling, or
// nothing where the exact solution leaves the double range before the last
// sample's time (a run that grows that fast has nothing left to show).
std::optional<TDisplacementSource> ExactDisplacements(const TRunParams& params, const TCoupling& coupling);

}  // namespace morvena
