#include "analysis/mode_amplitudes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace morvena {
namespace {

using Real = long double;

// How many roundings of double a coordinate may carry from the shapes and the
// start values and still count as none.
constexpr double kRoundings = 16.0 * std::numeric_limits<double>::epsilon();

Real Determinant(const TModeShape& a, const TModeShape& b) {
  return static_cast<Real>(a[0]) * b[1] - static_cast<Real>(b[0]) * a[1];
}

// +0 for anything within `bound` of zero, -0 included, so texts never say "-0".
double Cleaned(double value, double bound) { return std::fabs(value) <= bound ? 0.0 : value; }

TModeStart StartOf(const TMode& mode, double q, double rate) {
  TModeStart start;
  start.kind = mode.kind;
  start.coordinate = q;
  start.rate = rate;
  const Real lambda = mode.lambda.real();
  switch (mode.kind) {
    case TModeKind::Oscillating: {
      // A cos(phi) = q(0) and -A omega sin(phi) = q'(0).
      const Real omega = std::sqrt(-lambda);
      const Real c = q;
      const Real s = -static_cast<Real>(rate) / omega;
      start.amplitude = static_cast<double>(std::hypot(c, s));
      if (*start.amplitude > 0.0) {
        // Adding +0 makes a -0 phase +0; atan2 gives -pi for a negative q(0)
        // with q'(0) = 0, the same phase as +pi.
        const Real phi = std::atan2(s, c) + 0.0L;
        start.phase = phi <= -std::numbers::pi_v<Real> ? static_cast<double>(std::numbers::pi_v<Real>)
                                                       : static_cast<double>(phi);
      }
      break;
    }
    case TModeKind::Growing: {
      // cosh(0) = 1, sinh'(0) = kappa.
      const Real kappa = std::sqrt(lambda);
      start.coshCoefficient = q;
      start.sinhCoefficient = Cleaned(static_cast<double>(static_cast<Real>(rate) / kappa), 0.0);
      break;
    }
    case TModeKind::Drifting:
    case TModeKind::Complex:
      break;
  }
  return start;
}

}  // namespace

std::optional<TModeBasis> TModeBasis::Of(const TNormalModes& modes) {
  const TMode& first = modes.modes[0];
  const TMode& second = modes.modes[1];
  if (!first.shape || !second.shape) return std::nullopt;
  const Real determinant = Determinant(*first.shape, *second.shape);
  if (!std::isfinite(determinant) || determinant == 0.0L) return std::nullopt;
  return TModeBasis(*first.shape, *second.shape);
}

TModePair TModeBasis::CoordinatesOf(TDisplacement x) const {
  // Cramer's rule on [s1 s2] (q1, q2) = x.
  const Real determinant = Determinant(first_, second_);
  const Real q1 = (static_cast<Real>(x[0]) * second_[1] - static_cast<Real>(second_[0]) * x[1]) / determinant;
  const Real q2 = (static_cast<Real>(first_[0]) * x[1] - static_cast<Real>(x[0]) * first_[1]) / determinant;
  return {static_cast<double>(q1), static_cast<double>(q2)};
}

std::optional<TModeStarts> ComputeModeStarts(const TNormalModes& modes, TDisplacement x0, TDisplacement v0) {
  const std::optional<TModeBasis> basis = TModeBasis::Of(modes);
  if (!basis) return std::nullopt;
  const TModePair q = basis->CoordinatesOf(x0);
  const TModePair rate = basis->CoordinatesOf(v0);
  const double qBound = kRoundings * std::max(std::fabs(x0[0]), std::fabs(x0[1]));
  const double rateBound = kRoundings * std::max(std::fabs(v0[0]), std::fabs(v0[1]));
  TModeStarts starts;
  for (std::size_t m = 0; m < 2; ++m) {
    starts[m] = StartOf(modes.modes[m], Cleaned(q[m], qBound), Cleaned(rate[m], rateBound));
  }
  return starts;
}

}  // namespace morvena
