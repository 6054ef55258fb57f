#include "analysis/normal_modes.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace morvena {
namespace {

using Real = long double;
using Matrix2 = Eigen::Matrix<Real, 2, 2>;

// The coefficients are doubles rounded from exact quotients; differences
// within a few of their roundings are differences the data cannot show.
constexpr Real kRoundingBound = 16.0L * std::numeric_limits<double>::epsilon();

// Equal components within rounding count as equal, so that (1, -1) does not
// come out as (-1, 1) when the solver's two halves differ in the last bit.
TModeShape ScaledShape(Real a, Real b) {
  const Real larger = std::fabs(b) > std::fabs(a) * (1.0L + 1e-12L) ? b : a;
  const Real first = a / larger;
  const Real second = b / larger;
  return {static_cast<double>(first), static_cast<double>(second)};
}

// The direction that the rank-one matrix [[p, q], [r, s]] sends to zero, read
// from its larger row.
TModeShape NullShape(Real p, Real q, Real r, Real s) {
  if (std::fabs(p) + std::fabs(q) >= std::fabs(r) + std::fabs(s)) return ScaledShape(q, -p);
  return ScaledShape(s, -r);
}

TModeKind KindOf(std::complex<Real> lambda, Real scale) {
  if (lambda.imag() != 0.0L) return TModeKind::Complex;
  if (std::fabs(lambda.real()) <= kRoundingBound * scale) return TModeKind::Drifting;
  return lambda.real() < 0.0L ? TModeKind::Oscillating : TModeKind::Growing;
}

TMode MakeMode(std::complex<Real> lambda, Real scale, std::optional<TModeShape> shape) {
  TMode mode;
  mode.lambda = {static_cast<double>(lambda.real()), static_cast<double>(lambda.imag())};
  mode.kind = KindOf(lambda, scale);
  if (mode.kind == TModeKind::Oscillating) {
    const Real omega = std::sqrt(-lambda.real());
    const Real period = (2.0L * std::numbers::pi_v<Real>) / omega;
    mode.omega = static_cast<double>(omega);
    mode.period = static_cast<double>(period);
  }
  if (mode.kind != TModeKind::Complex) mode.shape = shape;
  return mode;
}

std::optional<double> BeatPeriodOf(const TMode& a, const TMode& b) {
  if (!a.omega || !b.omega || *a.omega == *b.omega) return std::nullopt;
  const Real difference = std::fabs(static_cast<Real>(*a.omega) - static_cast<Real>(*b.omega));
  const Real beat = (2.0L * std::numbers::pi_v<Real>) / difference;
  return static_cast<double>(beat);
}

}  // namespace

TNormalModes ComputeNormalModes(const TCoupling& c) {
  const Real a11 = c.a11;
  const Real a12 = c.a12;
  const Real a21 = c.a21;
  const Real a22 = c.a22;
  const Real scale = std::max({std::fabs(a11), std::fabs(a12), std::fabs(a21), std::fabs(a22)});

  TNormalModes result;
  if (!std::isfinite(scale)) {
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    result.modes[0] = MakeMode({nan, nan}, scale, std::nullopt);
    result.modes[1] = result.modes[0];
    return result;
  }

  // The eigenvalues are (a11 + a22)/2 +- sqrt(D). Written this way D has no
  // cancellation of its own, so it is zero exactly when the eigenvalues
  // coincide within what the rounded coefficients can tell.
  const Real halfDifference = (a11 - a22) / 2.0L;
  const Real squared = halfDifference * halfDifference;
  const Real product = a12 * a21;
  const Real discriminant = squared + product;
  const bool repeated = std::fabs(discriminant) <= kRoundingBound * (squared + std::fabs(product));

  if (repeated) {
    const Real lambda = (a11 + a22) / 2.0L;
    const Real offDiagonal = std::max({std::fabs(a12), std::fabs(a21), std::fabs(halfDifference)});
    if (offDiagonal <= kRoundingBound * scale) {
      result.repetition = TRepetition::RepeatedDiagonal;
      result.modes[0] = MakeMode(lambda, scale, TModeShape{1.0, 0.0});
      result.modes[1] = MakeMode(lambda, scale, TModeShape{0.0, 1.0});
    } else {
      result.repetition = TRepetition::RepeatedDefective;
      result.modes[0] = MakeMode(lambda, scale, NullShape(a11 - lambda, a12, a21, a22 - lambda));
      result.modes[1] = MakeMode(lambda, scale, std::nullopt);
    }
    return result;
  }

  Matrix2 A;
  A << a11, a12, a21, a22;
  const Eigen::EigenSolver<Matrix2> solver(A);
  const auto values = solver.eigenvalues();
  const auto vectors = solver.eigenvectors();
  std::array<int, 2> order{0, 1};
  const auto before = [&values](int i, int j) {
    if (values(i).real() != values(j).real()) return values(i).real() > values(j).real();
    return values(i).imag() > values(j).imag();
  };
  if (before(1, 0)) std::swap(order[0], order[1]);
  for (std::size_t m = 0; m < 2; ++m) {
    const int i = order[m];
    const TModeShape shape = ScaledShape(vectors(0, i).real(), vectors(1, i).real());
    result.modes[m] = MakeMode(values(i), scale, shape);
  }
  result.beatPeriod = BeatPeriodOf(result.modes[0], result.modes[1]);
  return result;
}

}  // namespace morvena
