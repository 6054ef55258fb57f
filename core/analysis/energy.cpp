#include "analysis/energy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/double_double.h"

namespace morvena {
namespace {

// g of the model, m/s^2.
constexpr double kG = 10.0;

std::optional<double> AsDouble(TDoubleDouble value) {
  const double rounded = ToDouble(value);
  if (!std::isfinite(rounded)) return std::nullopt;
  return rounded;
}

// The factors of a run's energy: 1/2 m and 1/2 (g/l) m of each pendulum, and
// 1/2 k/l. With m2 = -m1 the second pendulum's are exactly the first's
// negated, so energies that cancel cancel exactly.
struct TEnergyFactors {
  TDoubleDouble kinetic1;
  TDoubleDouble kinetic2;
  TDoubleDouble gravity1;
  TDoubleDouble gravity2;
  TDoubleDouble spring;
};

TEnergyFactors FactorsOf(const TRunParams& p) {
  const TDoubleDouble gOverL = TDoubleDouble(kG) / p.l;
  const TDoubleDouble kOverL = TDoubleDouble(static_cast<double>(p.k)) / p.l;
  return {0.5 * p.m1, 0.5 * p.m2, (gOverL * p.m1) * 0.5, (gOverL * p.m2) * 0.5, kOverL * 0.5};
}

// factor y^2, as (factor y) y: the partial product stays inside the double
// range wherever the whole does.
TDoubleDouble TimesSquare(TDoubleDouble factor, TDoubleDouble y) {
  if (y.hi == 0.0) return {};
  return (factor * y) * y;
}

// Samples past this are taken at a smaller power of two, so that no product
// of the energy leaves the double range before the terms have cancelled.
constexpr double kLargestUnscaled = 0x1p200;

// One moment: displacements in m and velocities in m/s, each times
// 2^-exponent. The energy is quadratic in them, so its parts are the parts of
// these times 2^(2 exponent).
struct TState {
  double x1;
  double x2;
  TDoubleDouble v1;
  TDoubleDouble v2;
  int exponent = 0;
};

// The power of two that brings `largest` back to about 1 where it is past
// kLargestUnscaled; 0 below it.
int ShiftFor(double largest) {
  if (!(largest > kLargestUnscaled) || !std::isfinite(largest)) return 0;
  return std::ilogb(largest);
}

// `state` at 2^-shift more, where its largest value is past kLargestUnscaled.
TState Rescaled(TState state) {
  const int shift =
      ShiftFor(std::max({std::fabs(state.x1), std::fabs(state.x2), std::fabs(state.v1.hi), std::fabs(state.v2.hi)}));
  if (shift == 0) return state;
  return {std::ldexp(state.x1, -shift), std::ldexp(state.x2, -shift), ScaledByPowerOfTwo(state.v1, -shift),
          ScaledByPowerOfTwo(state.v2, -shift), state.exponent + shift};
}

// An energy within this much of the size of its terms, which cancel (m2 =
// -m1, k < 0), counts as 0: the rounding of double-double products, some
// 2^-104 of the terms, leaves a true 0 there, and a smaller energy could not
// be told to nine digits. A start of no energy then has no drift.
constexpr double kCancelled = 0x1p-70;

struct TWideShares {
  TDoubleDouble first;
  TDoubleDouble second;
  TDoubleDouble spring;
  double terms = 0.0;  // the sum of the five terms' sizes
  int exponent = 0;    // each is times 2^exponent

  TDoubleDouble Total() const {
    const TDoubleDouble total = first + second + spring;
    if (std::isfinite(terms) && std::fabs(total.hi) <= kCancelled * terms) return {};
    return ScaledByPowerOfTwo(total, exponent);
  }
  TDoubleDouble First() const { return ScaledByPowerOfTwo(first, exponent); }
  TDoubleDouble Second() const { return ScaledByPowerOfTwo(second, exponent); }
  TDoubleDouble Spring() const { return ScaledByPowerOfTwo(spring, exponent); }
};

TWideShares SharesOf(const TEnergyFactors& f, const TState& s) {
  const TDoubleDouble kinetic1 = TimesSquare(f.kinetic1, s.v1);
  const TDoubleDouble gravity1 = TimesSquare(f.gravity1, s.x1);
  const TDoubleDouble kinetic2 = TimesSquare(f.kinetic2, s.v2);
  const TDoubleDouble gravity2 = TimesSquare(f.gravity2, s.x2);
  const TDoubleDouble spring = TimesSquare(f.spring, TwoSum(s.x1, -s.x2));
  const double terms = std::fabs(kinetic1.hi) + std::fabs(gravity1.hi) + std::fabs(kinetic2.hi) +
                       std::fabs(gravity2.hi) + std::fabs(spring.hi);
  return {kinetic1 + gravity1, kinetic2 + gravity2, spring, terms, 2 * s.exponent};
}

TState StartState(const TRunParams& p) { return Rescaled({p.x1_0, p.x2_0, p.v1, p.v2}); }

// Sample n with its central-difference velocities; `perTwoDt` is 1 / (2 dt).
// The samples around it are scaled before they are differenced, the
// velocities once more if they come out large.
TState StateAt(const TSampleArray& x1, const TSampleArray& x2, std::size_t n, TDoubleDouble perTwoDt) {
  const int e = ShiftFor(std::max({std::fabs(x1[n - 1]), std::fabs(x1[n]), std::fabs(x1[n + 1]), std::fabs(x2[n - 1]),
                                   std::fabs(x2[n]), std::fabs(x2[n + 1])}));
  const auto at = [e](double x) { return e == 0 ? x : std::ldexp(x, -e); };
  const TDoubleDouble v1 = TwoSum(at(x1[n + 1]), -at(x1[n - 1])) * perTwoDt;
  const TDoubleDouble v2 = TwoSum(at(x2[n + 1]), -at(x2[n - 1])) * perTwoDt;
  return Rescaled({at(x1[n]), at(x2[n]), v1, v2, e});
}

}  // namespace

TEnergy ComputeEnergy(const TRunParams& p, const TSampleArray& x1, const TSampleArray& x2) {
  const TEnergyFactors factors = FactorsOf(p);
  TEnergy result;
  const TDoubleDouble start = SharesOf(factors, StartState(p)).Total();
  result.atStart = AsDouble(start);

  const TDoubleDouble perTwoDt = TDoubleDouble(1.0) / (2.0 * p.dt);
  TDoubleDouble largestDrift;
  bool driftExists = result.atStart.has_value() && start.hi != 0.0;
  for (std::size_t n = 1; n + 1 < x1.size(); ++n) {
    const TDoubleDouble energy = SharesOf(factors, StateAt(x1, x2, n, perTwoDt)).Total();
    result.atSample[n - 1] = AsDouble(energy);
    if (!result.atSample[n - 1]) {
      driftExists = false;
      continue;
    }
    if (!driftExists) continue;
    const TDoubleDouble drift = Abs(energy - start) / Abs(start);
    if (drift > largestDrift) largestDrift = drift;
  }
  if (driftExists) result.largestDrift = AsDouble(largestDrift);
  return result;
}

TEnergySharesSeries ComputeEnergyShares(const TRunParams& p, const TSampleArray& x1, const TSampleArray& x2) {
  const TEnergyFactors factors = FactorsOf(p);
  const TDoubleDouble perTwoDt = TDoubleDouble(1.0) / (2.0 * p.dt);
  TEnergySharesSeries series;
  for (std::size_t n = 1; n + 1 < x1.size(); ++n) {
    const TWideShares shares = SharesOf(factors, StateAt(x1, x2, n, perTwoDt));
    const std::optional<double> first = AsDouble(shares.First());
    const std::optional<double> second = AsDouble(shares.Second());
    const std::optional<double> spring = AsDouble(shares.Spring());
    if (first && second && spring) series[n - 1] = TEnergyShares{*first, *second, *spring};
  }
  return series;
}

}  // namespace morvena
