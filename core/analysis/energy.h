#pragma once
// The energy of the model's equations of motion,
//
//   E = 1/2 (m1 v1^2 + m2 v2^2) + 1/2 (g/l) (m1 x1^2 + m2 x2^2) + 1/2 (k/l) (x1 - x2)^2,
//
// g = 10 m/s^2, in joules, which the exact motion keeps constant. At t = 0 it
// is taken from the start values; at samples 1 .. 99 from the samples, with
// the central-difference velocities (x[n+1] - x[n-1]) / (2 dt).
//
// Evaluated in double-double arithmetic (analysis/double_double.h), so that
// terms of opposite signs (a negative mass or k) and the drift, a small
// difference of two energies, keep their digits, the same bits on every
// build. Terms that cancel to within 2^-70 of their own size (a start of no
// energy with m2 = -m1) give 0: double-double products cannot tell less to
// nine digits. Samples
// near the top of the double range are taken at a smaller power of two, so
// only an energy that itself leaves the range, or does not exist (dt = 0 has
// no velocities), is empty. Never throws.

#include <array>
#include <optional>

#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena {

// Samples 1 .. 99: the first and the last sample have no central difference.
inline constexpr int kEnergySampleCount = kSampleCount - 2;

struct TEnergy {
  std::optional<double> atStart;  // J
  // atSample[i] is the energy at sample i + 1, J.
  std::array<std::optional<double>, kEnergySampleCount> atSample;
  // The largest |E[n] - E(0)| / |E(0)| over samples 1 .. 99; empty when the
  // start energy is 0 or a sample's energy is missing.
  std::optional<double> largestDrift;

  friend bool operator==(const TEnergy&, const TEnergy&) = default;
};

TEnergy ComputeEnergy(const TRunParams& params, const TSampleArray& x1, const TSampleArray& x2);

// Where the energy is at one moment, J: each pendulum's own, kinetic plus
// gravitational,
//
//   first = 1/2 m1 v1^2 + 1/2 (g/l) m1 x1^2,   second likewise with m2, x2, v2,
//
// and the spring's 1/2 (k/l) (x1 - x2)^2. The three add up to the energy. In
// a beat the first and the second trade their energy back and forth.
struct TEnergyShares {
  double first = 0.0;
  double second = 0.0;
  double spring = 0.0;

  friend bool operator==(const TEnergyShares&, const TEnergyShares&) = default;
};

// The shares at samples 1 .. 99 (element i at sample i + 1), from the same
// central-difference velocities as TEnergy::atSample; empty where a share
// leaves the double range or does not exist (dt = 0).
using TEnergySharesSeries = std::array<std::optional<TEnergyShares>, kEnergySampleCount>;
TEnergySharesSeries ComputeEnergyShares(const TRunParams& params, const TSampleArray& x1, const TSampleArray& x2);

}  // namespace morvena
