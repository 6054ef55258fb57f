#pragma once
// How much of each normal mode a start holds, and the mode coordinates of any
// displacements.
//
// Where the two mode shapes s1, s2 span the plane (distinct modes, or k = 0,
// whose shapes are (1, 0) and (0, 1)), displacements split uniquely as
// x = q1 s1 + q2 s2, and each mode coordinate q follows q'' = lambda q on its
// own. From q(0) and q'(0), read off the start values:
//
//   swinging (lambda < 0)  q(t) = A cos(omega t + phi)          A >= 0, -pi < phi <= pi
//   growing  (lambda > 0)  q(t) = C cosh(kappa t) + S sinh(kappa t),   kappa = sqrt(lambda)
//   drifting (lambda = 0)  q(t) = q(0) + q'(0) t
//
// so that x(t) = sum_i q_i(t) s_i with the shapes as ComputeNormalModes
// scales them (the larger component 1): q is in metres, as x is. Where the
// shapes do not span the plane (m2 = -m1, a complex pair, coefficients that
// are not finite) the motion is no sum of modes and nothing is given.
//
// Closed forms in double-double arithmetic on the shapes to that precision
// (TMode::wideShape), so that nearly parallel shapes (masses of nearly
// opposite signs) give the coordinates of the stored doubles, not of the
// rounded shapes; never throws, whatever the figures.

#include <array>
#include <optional>

#include "analysis/exact_solution.h"
#include "analysis/normal_modes.h"

namespace morvena {

// Two numbers per mode: the mode coordinates (q1, q2) of displacements, m, or
// their rates of change, m/s.
using TModePair = std::array<double, 2>;

// The change of coordinates from the pendulums' displacements to the modes'.
class TModeBasis {
 public:
  // None where the modes give no two shapes that span the plane.
  static std::optional<TModeBasis> Of(const TNormalModes& modes);

  // (q1, q2) with x = q1 s1 + q2 s2.
  TModePair CoordinatesOf(TDisplacement x) const;
  std::array<TDoubleDouble, 2> WideCoordinatesOf(TDisplacement x) const;

 private:
  TModeBasis(const TWideModeShape& first, const TWideModeShape& second, TDoubleDouble determinant)
      : first_(first), second_(second), determinant_(determinant) {}

  TWideModeShape first_;
  TWideModeShape second_;
  TDoubleDouble determinant_;
};

// One mode's share of the start. Only the figures of the mode's kind are
// given.
struct TModeStart {
  TModeKind kind = TModeKind::Oscillating;
  double coordinate = 0.0;  // q(0), m: the drifting mode's constant term
  double rate = 0.0;        // q'(0), m/s: the drifting mode's linear term
  std::optional<double> amplitude;        // A, m: swinging
  std::optional<double> phase;            // phi, rad: swinging with A > 0
  std::optional<double> coshCoefficient;  // C, m: growing
  std::optional<double> sinhCoefficient;  // S, m: growing

  friend bool operator==(const TModeStart&, const TModeStart&) = default;
};

using TModeStarts = std::array<TModeStart, 2>;

// x0 in m, v0 in m/s. A coordinate or rate within a few roundings of the start
// values' size is the rounding's and counts as 0, so a start in one mode
// holds exactly none of the other.
std::optional<TModeStarts> ComputeModeStarts(const TNormalModes& modes, TDisplacement x0, TDisplacement v0);

}  // namespace morvena
