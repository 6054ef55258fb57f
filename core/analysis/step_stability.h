#pragma once
// Whether the central-difference step dt keeps the normal modes bounded.
//
// For a mode with x'' = -omega^2 x the scheme x[n+1] = (2 - omega^2 dt^2) x[n]
// - x[n-1] turns each step by the angle theta with cos theta = 1 -
// omega^2 dt^2 / 2, which exists while omega dt <= 2; beyond that one root of
// the recurrence exceeds 1 in size and the samples grow. The scheme therefore
// moves in a period of 2 pi dt / theta instead of 2 pi / omega.
//
// The recurrence holds dt only as dt^2, so a negative step behaves as its
// magnitude: every figure below is of |dt|. The largest stable step depends on
// the modes alone.
//
// Never throws; a figure that does not exist is empty.

#include <array>
#include <optional>

#include "analysis/normal_modes.h"

namespace morvena {

struct TStepStability {
  std::array<std::optional<double>, 2> omegaDt;       // omega |dt| per mode, oscillating modes only
  std::optional<double> omegaDtMax;                   // that of the fastest mode
  std::optional<int> fastestMode;                     // the oscillating mode of the largest omega, 0 or 1
  // Every mode oscillates and omegaDtMax < 2.
  bool stable = false;
  // 2 / omega_max, s: only when every mode oscillates.
  std::optional<double> largestStableStep;
  // 2 pi |dt| / theta per mode, s: oscillating modes with 0 < omega |dt| <= 2.
  std::array<std::optional<double>, 2> schemePeriod;

  friend bool operator==(const TStepStability&, const TStepStability&) = default;
};

// `dt` in seconds.
TStepStability ComputeStepStability(const TNormalModes& modes, double dt);

}  // namespace morvena
