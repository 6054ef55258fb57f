#include "analysis/normal_modes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/coupling_spectrum.h"

namespace morvena {
namespace {

// The coefficients are doubles rounded from exact quotients; differences
// within a few of their roundings are differences the data cannot show.
constexpr double kRoundingBound = 16.0 * std::numeric_limits<double>::epsilon();

// The direction (a, b) scaled so that its larger component is 1. Equal
// components within rounding count as equal, so that (1, -1) does not come
// out as (-1, 1) when the two halves differ in the last bit.
TWideModeShape ScaledShape(TDoubleDouble a, TDoubleDouble b) {
  const TDoubleDouble larger = std::fabs(b.hi) > std::fabs(a.hi) * (1.0 + 1e-12) ? b : a;
  return {a / larger, b / larger};
}

TModeShape Rounded(const TWideModeShape& shape) { return {ToDouble(shape[0]), ToDouble(shape[1])}; }

TModeKind KindOf(TDoubleDouble lambda, TDoubleDouble imaginary, double scale) {
  if (imaginary.hi != 0.0) return TModeKind::Complex;
  if (std::fabs(lambda.hi) <= kRoundingBound * scale) return TModeKind::Drifting;
  return lambda.hi < 0.0 ? TModeKind::Oscillating : TModeKind::Growing;
}

TMode MakeMode(TDoubleDouble lambda, TDoubleDouble imaginary, double scale, std::optional<TWideModeShape> shape) {
  TMode mode;
  mode.lambda = {ToDouble(lambda), ToDouble(imaginary)};
  mode.kind = KindOf(lambda, imaginary, scale);
  if (mode.kind == TModeKind::Oscillating) {
    const TDoubleDouble omega = Sqrt(-lambda);
    const TDoubleDouble period = kTwoPi / omega;
    mode.wideOmega = omega;
    mode.omega = ToDouble(omega);
    mode.period = ToDouble(period);
  }
  if (mode.kind != TModeKind::Complex && shape) {
    mode.wideShape = shape;
    mode.shape = Rounded(*shape);
  }
  return mode;
}

TMode NonFiniteMode() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TMode mode;
  mode.lambda = {nan, nan};
  mode.kind = TModeKind::Complex;
  return mode;
}

}  // namespace

TNormalModes ComputeNormalModes(const TCoupling& c) {
  const double scale = std::max({std::fabs(c.a11), std::fabs(c.a12), std::fabs(c.a21), std::fabs(c.a22)});
  TNormalModes result;
  if (!std::isfinite(scale)) {
    result.modes = {NonFiniteMode(), NonFiniteMode()};
    return result;
  }

  // The eigenvalues are mu +- sqrt(D), D = b^2 + a12 a21: D is formed
  // exactly, so it is zero exactly when the eigenvalues of the stored
  // doubles coincide, and within a few roundings of its terms where the
  // coefficients' own rounding cannot tell them apart.
  const TCouplingSpectrum s = SpectrumOf(c);
  const TDoubleDouble& b = s.b;
  const double terms = ToDouble(b * b) + std::fabs(c.a12 * c.a21);
  const bool repeated = std::fabs(s.discriminant.hi) <= kRoundingBound * terms;

  if (repeated) {
    const double offDiagonal = std::max({std::fabs(c.a12), std::fabs(c.a21), std::fabs(b.hi)});
    if (offDiagonal <= kRoundingBound * scale) {
      result.repetition = TRepetition::RepeatedDiagonal;
      result.modes[0] = MakeMode(s.mu, 0.0, scale, TWideModeShape{1.0, 0.0});
      result.modes[1] = MakeMode(s.mu, 0.0, scale, TWideModeShape{0.0, 1.0});
    } else {
      // A - mu I = B = [[b, a12], [a21, -b]] has rank one: its one shape is
      // the direction B sends to zero, read from its larger row.
      result.repetition = TRepetition::RepeatedDefective;
      const bool firstRow = std::fabs(b.hi) + std::fabs(c.a12) >= std::fabs(c.a21) + std::fabs(b.hi);
      const TWideModeShape shape = firstRow ? ScaledShape(c.a12, -b) : ScaledShape(-b, -c.a21);
      result.modes[0] = MakeMode(s.mu, 0.0, scale, shape);
      result.modes[1] = MakeMode(s.mu, 0.0, scale, std::nullopt);
    }
    return result;
  }

  if (s.discriminant.hi < 0.0) {
    result.modes[0] = MakeMode(s.mu, s.delta, scale, std::nullopt);
    result.modes[1] = MakeMode(s.mu, -s.delta, scale, std::nullopt);
    return result;
  }

  // Real and apart: l1 = mu + delta, l2 = mu - delta. Each shape is the
  // direction B -+ delta sends to zero, from the row whose entries add
  // without cancelling: (b + delta, a21) or (a12, delta - b) for l1,
  // (a12, -(b + delta)) or (delta - b, -a21) for l2.
  const TDoubleDouble& delta = s.delta;
  const bool bPositive = b.hi >= 0.0;
  const TWideModeShape first = bPositive ? ScaledShape(b + delta, c.a21) : ScaledShape(c.a12, delta - b);
  const TWideModeShape second = bPositive ? ScaledShape(c.a12, -(b + delta)) : ScaledShape(delta - b, -c.a21);
  result.modes[0] = MakeMode(s.larger, 0.0, scale, first);
  result.modes[1] = MakeMode(s.smaller, 0.0, scale, second);
  const TMode& slow = result.modes[0];
  const TMode& fast = result.modes[1];
  if (slow.wideOmega && fast.wideOmega) {
    // omega2 - omega1 = (l1 - l2) / (omega1 + omega2) = 2 delta / (omega1 + omega2),
    // so the beat period 2 pi / (omega2 - omega1) cancels nothing.
    const TDoubleDouble beat = kPi * (*slow.wideOmega + *fast.wideOmega) / delta;
    result.beatPeriod = ToDouble(beat);
  }
  return result;
}

}  // namespace morvena
