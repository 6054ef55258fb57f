#include "analysis/step_stability.h"

#include <cmath>

#include "analysis/double_double.h"

namespace morvena {

TStepStability ComputeStepStability(const TNormalModes& modes, double dt) {
  // The scheme holds the step only as dt^2: a negative step is its magnitude.
  const double step = std::fabs(dt);
  TStepStability result;
  bool everyModeOscillates = true;
  std::optional<TDoubleDouble> omegaMax;
  for (std::size_t m = 0; m < modes.modes.size(); ++m) {
    const TMode& mode = modes.modes[m];
    if (!mode.wideOmega) {
      everyModeOscillates = false;
      continue;
    }
    const TDoubleDouble omega = *mode.wideOmega;
    const TDoubleDouble omegaDt = omega * step;
    result.omegaDt[m] = ToDouble(omegaDt);
    // The fastest mode is the one of the largest omega, whatever the step;
    // a zero step must not leave the choice to the first mode.
    if (!omegaMax || omega > *omegaMax) {
      omegaMax = omega;
      result.fastestMode = static_cast<int>(m);
      result.omegaDtMax = ToDouble(omegaDt);
    }
    const TDoubleDouble half = ScaledByPowerOfTwo(omegaDt, -1);
    if (omegaDt.hi > 0.0 && !(half > 1.0)) {
      // theta = 2 asin(omega dt / 2), as 2 atan2(s, sqrt(1 - s^2)) with
      // 1 - s^2 = (1 - s)(1 + s) formed exactly: near the stable limit the
      // root is what decides theta, and a rounding of omega would move it.
      using Real = long double;
      const TDoubleDouble cosine = Sqrt((1.0 - half) * (1.0 + half));
      const Real theta = 2.0L * std::atan2(ToLongDouble(half), ToLongDouble(cosine));
      const Real period = ToLongDouble(kTwoPi * step) / theta;
      result.schemePeriod[m] = static_cast<double>(period);
    }
  }
  if (everyModeOscillates && omegaMax) {
    result.largestStableStep = ToDouble(TDoubleDouble(2.0) / *omegaMax);
    result.stable = *omegaMax * step < 2.0;
  }
  return result;
}

}  // namespace morvena
