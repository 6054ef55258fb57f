#include "analysis/energy.h"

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

// One moment: displacements in m, velocities in m/s.
struct TState {
  double x1;
  double x2;
  TDoubleDouble v1;
  TDoubleDouble v2;
};

struct TWideShares {
  TDoubleDouble first;
  TDoubleDouble second;
  TDoubleDouble spring;

  TDoubleDouble Total() const { return first + second + spring; }
};

TWideShares SharesOf(const TEnergyFactors& f, const TState& s) {
  return {TimesSquare(f.kinetic1, s.v1) + TimesSquare(f.gravity1, s.x1),
          TimesSquare(f.kinetic2, s.v2) + TimesSquare(f.gravity2, s.x2), TimesSquare(f.spring, TwoSum(s.x1, -s.x2))};
}

// Sample n with its central-difference velocities; `perTwoDt` is 1 / (2 dt).
TState StateAt(const TSampleArray& x1, const TSampleArray& x2, std::size_t n, TDoubleDouble perTwoDt) {
  return {x1[n], x2[n], TwoSum(x1[n + 1], -x1[n - 1]) * perTwoDt, TwoSum(x2[n + 1], -x2[n - 1]) * perTwoDt};
}

}  // namespace

TEnergy ComputeEnergy(const TRunParams& p, const TSampleArray& x1, const TSampleArray& x2) {
  const TEnergyFactors factors = FactorsOf(p);
  TEnergy result;
  const TDoubleDouble start = SharesOf(factors, {p.x1_0, p.x2_0, p.v1, p.v2}).Total();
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
    const std::optional<double> first = AsDouble(shares.first);
    const std::optional<double> second = AsDouble(shares.second);
    const std::optional<double> spring = AsDouble(shares.spring);
    if (first && second && spring) series[n - 1] = TEnergyShares{*first, *second, *spring};
  }
  return series;
}

}  // namespace morvena
