#include "motion/exact_motion.h"

#include <algorithm>
#include <cmath>

#include "analysis/exact_solution.h"

namespace morvena {

std::optional<TDisplacementSource> ExactDisplacements(const TRunParams& params, const TCoupling& coupling) {
  const TExactSolution exact(params, coupling);
  const TExactSeries atSamples = exact.Series(params.dt, kSampleCount);
  const auto finite = [](double x) { return std::isfinite(x); };
  if (!std::all_of(atSamples.x1.begin(), atSamples.x1.end(), finite) ||
      !std::all_of(atSamples.x2.begin(), atSamples.x2.end(), finite)) {
    return std::nullopt;
  }
  return TDisplacementSource([exact](double t) {
    const TDisplacement x = exact.At(t);
    return TDisplacements{x[0], x[1]};
  });
}

}  // namespace morvena
