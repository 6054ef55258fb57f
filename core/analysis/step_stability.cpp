#include "analysis/step_stability.h"

#include <cmath>
#include <numbers>

namespace morvena {

TStepStability ComputeStepStability(const TNormalModes& modes, double dt) {
  using Real = long double;
  // The scheme holds the step only as dt^2: a negative step is its magnitude.
  const Real step = std::fabs(static_cast<Real>(dt));
  TStepStability result;
  bool everyModeOscillates = true;
  std::optional<Real> omegaMax;
  for (std::size_t m = 0; m < modes.modes.size(); ++m) {
    const TMode& mode = modes.modes[m];
    if (!mode.omega) {
      everyModeOscillates = false;
      continue;
    }
    const Real omega = *mode.omega;
    const Real omegaDt = omega * step;
    result.omegaDt[m] = static_cast<double>(omegaDt);
    // The fastest mode is the one of the largest omega, whatever the step;
    // a zero step must not leave the choice to the first mode.
    if (!omegaMax || omega > *omegaMax) {
      omegaMax = omega;
      result.fastestMode = static_cast<int>(m);
      result.omegaDtMax = static_cast<double>(omegaDt);
    }
    if (omegaDt > 0.0L && omegaDt <= 2.0L) {
      // cos theta = 1 - (omega dt)^2 / 2 is 1 - 2 sin^2(theta / 2); the sine
      // keeps the small angles of short steps exact.
      const Real theta = 2.0L * std::asin(omegaDt / 2.0L);
      const Real period = (2.0L * std::numbers::pi_v<Real> * step) / theta;
      result.schemePeriod[m] = static_cast<double>(period);
    }
  }
  if (everyModeOscillates && omegaMax) {
    const Real largest = 2.0L / *omegaMax;
    result.largestStableStep = static_cast<double>(largest);
    result.stable = *result.omegaDtMax < 2.0;
  }
  return result;
}

}  // namespace morvena
