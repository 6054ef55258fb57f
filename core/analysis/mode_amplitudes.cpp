#include "analysis/mode_amplitudes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace morvena {
namespace {

// How many roundings of double a coordinate may carry from the shapes and the
// start values and still count as none.
constexpr double kRoundings = 16.0 * std::numeric_limits<double>::epsilon();

TDoubleDouble Determinant(const TWideModeShape& a, const TWideModeShape& b) { return a[0] * b[1] - b[0] * a[1]; }

// +0 for anything within `bound` of zero, -0 included, so texts never say "-0".
TDoubleDouble Cleaned(TDoubleDouble value, double bound) {
  return std::fabs(value.hi) <= bound ? TDoubleDouble{} : value;
}

TModeStart StartOf(const TMode& mode, TDoubleDouble q, TDoubleDouble rate) {
  TModeStart start;
  start.kind = mode.kind;
  start.coordinate = ToDouble(q);
  start.rate = ToDouble(rate);
  switch (mode.kind) {
    case TModeKind::Oscillating: {
      // A cos(phi) = q(0) and -A omega sin(phi) = q'(0).
      const TDoubleDouble& c = q;
      const TDoubleDouble s = -rate / *mode.wideOmega;
      start.amplitude = ToDouble(Sqrt(c * c + s * s));
      if (*start.amplitude > 0.0) {
        // Adding +0 makes a -0 phase +0; atan2 gives -pi for a negative q(0)
        // with q'(0) = 0, the same phase as +pi.
        using Real = long double;
        const Real phi = std::atan2(ToLongDouble(s), ToLongDouble(c)) + 0.0L;
        start.phase = phi <= -std::numbers::pi_v<Real> ? static_cast<double>(std::numbers::pi_v<Real>)
                                                       : static_cast<double>(phi);
      }
      break;
    }
    case TModeKind::Growing: {
      // cosh(0) = 1, sinh'(0) = kappa.
      const TDoubleDouble kappa = Sqrt(TDoubleDouble(mode.lambda.real()));
      start.coshCoefficient = start.coordinate;
      const double sinh = ToDouble(rate / kappa);
      start.sinhCoefficient = sinh == 0.0 ? 0.0 : sinh;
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
  if (!first.wideShape || !second.wideShape) return std::nullopt;
  const TDoubleDouble determinant = Determinant(*first.wideShape, *second.wideShape);
  if (!IsFinite(determinant) || determinant.hi == 0.0) return std::nullopt;
  return TModeBasis(*first.wideShape, *second.wideShape, determinant);
}

std::array<TDoubleDouble, 2> TModeBasis::WideCoordinatesOf(TDisplacement x) const {
  // Cramer's rule on [s1 s2] (q1, q2) = x.
  const TDoubleDouble q1 = (x[0] * second_[1] - second_[0] * x[1]) / determinant_;
  const TDoubleDouble q2 = (first_[0] * x[1] - x[0] * first_[1]) / determinant_;
  return {q1, q2};
}

TModePair TModeBasis::CoordinatesOf(TDisplacement x) const {
  const std::array<TDoubleDouble, 2> q = WideCoordinatesOf(x);
  return {ToDouble(q[0]), ToDouble(q[1])};
}

std::optional<TModeStarts> ComputeModeStarts(const TNormalModes& modes, TDisplacement x0, TDisplacement v0) {
  const std::optional<TModeBasis> basis = TModeBasis::Of(modes);
  if (!basis) return std::nullopt;
  const std::array<TDoubleDouble, 2> q = basis->WideCoordinatesOf(x0);
  const std::array<TDoubleDouble, 2> rate = basis->WideCoordinatesOf(v0);
  const double qBound = kRoundings * std::max(std::fabs(x0[0]), std::fabs(x0[1]));
  const double rateBound = kRoundings * std::max(std::fabs(v0[0]), std::fabs(v0[1]));
  TModeStarts starts;
  for (std::size_t m = 0; m < 2; ++m) {
    starts[m] = StartOf(modes.modes[m], Cleaned(q[m], qBound), Cleaned(rate[m], rateBound));
  }
  return starts;
}

}  // namespace morvena
