/*
 * Turns each mode's omega and the step into omega dt and the period the scheme gives that mode.
 * The loop also keeps the largest omega, which sets the step limit afterwards. One mode without an
 * omega withholds both limit and verdict.
 */
#include "analysis/step_stability.h"

#include <cmath>
#include <numbers>

namespace morvena {

TStepStability ComputeStepStability(const TNormalModes& modes, double dt) {
  using Real = long double;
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
    const Real omegaDt = omega * static_cast<Real>(dt);
    result.omegaDt[m] = static_cast<double>(omegaDt);
    if (!result.omegaDtMax || omegaDt > static_cast<Real>(*result.omegaDtMax)) {
      result.omegaDtMax = static_cast<double>(omegaDt);
      result.fastestMode = static_cast<int>(m);
      omegaMax = omega;
    }
    // Beyond 2 asin has no real value, and at 0 theta would be a zero divisor. With omega 10 and
    // dt 0.1, theta is pi / 3 and the period 0.6 s, against 0.628 s exactly.
    if (omegaDt > 0.0L && omegaDt <= 2.0L) {
      // cos theta = 1 - (omega dt)^2 / 2 is 1 - 2 sin^2(theta / 2); the sine
      // keeps the small angles of short steps exact.
      const Real theta = 2.0L * std::asin(omegaDt / 2.0L);
      const Real period = (2.0L * std::numbers::pi_v<Real> * static_cast<Real>(dt)) / theta;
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
