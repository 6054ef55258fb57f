#include "analysis/energy.h"

#include <cmath>
#include <cstddef>

namespace morvena {
namespace {

// g of the model, m/s^2.
constexpr long double kG = 10.0L;

std::optional<double> AsDouble(long double value) {
  const auto rounded = static_cast<double>(value);
  if (!std::isfinite(rounded)) return std::nullopt;
  return rounded;
}

}  // namespace

long double EnergyOf(const TRunParams& p, long double x1, long double x2, long double v1, long double v2) {
  using Real = long double;
  const Real m1 = p.m1;
  const Real m2 = p.m2;
  const Real l = p.l;
  const Real kinetic = 0.5L * ((m1 * v1 * v1) + (m2 * v2 * v2));
  const Real gravity = 0.5L * (kG / l) * ((m1 * x1 * x1) + (m2 * x2 * x2));
  const Real stretch = x1 - x2;
  const Real spring = 0.5L * (static_cast<Real>(p.k) / l) * stretch * stretch;
  return kinetic + gravity + spring;
}

TEnergy ComputeEnergy(const TRunParams& p, const TSampleArray& x1, const TSampleArray& x2) {
  using Real = long double;
  TEnergy result;
  const Real start = EnergyOf(p, p.x1_0, p.x2_0, p.v1, p.v2);
  result.atStart = AsDouble(start);

  const Real twoDt = 2.0L * static_cast<Real>(p.dt);
  Real largestDrift = 0.0L;
  bool driftExists = result.atStart.has_value() && start != 0.0L;
  for (std::size_t n = 1; n + 1 < x1.size(); ++n) {
    const Real v1 = (static_cast<Real>(x1[n + 1]) - static_cast<Real>(x1[n - 1])) / twoDt;
    const Real v2 = (static_cast<Real>(x2[n + 1]) - static_cast<Real>(x2[n - 1])) / twoDt;
    const Real energy = EnergyOf(p, x1[n], x2[n], v1, v2);
    result.atSample[n - 1] = AsDouble(energy);
    if (!result.atSample[n - 1]) {
      driftExists = false;
      continue;
    }
    const Real drift = std::fabs(energy - start) / std::fabs(start);
    if (drift > largestDrift) largestDrift = drift;
  }
  if (driftExists) result.largestDrift = AsDouble(largestDrift);
  return result;
}

TEnergySharesSeries ComputeEnergyShares(const TRunParams& p, const TSampleArray& x1, const TSampleArray& x2) {
  using Real = long double;
  const Real m1 = p.m1;
  const Real m2 = p.m2;
  const Real l = p.l;
  const Real twoDt = 2.0L * static_cast<Real>(p.dt);
  // Of one pendulum of mass m at displacement x moving at v.
  const auto own = [l](Real m, Real x, Real v) { return (0.5L * m * v * v) + (0.5L * (kG / l) * m * x * x); };

  TEnergySharesSeries series;
  for (std::size_t n = 1; n + 1 < x1.size(); ++n) {
    const Real v1 = (static_cast<Real>(x1[n + 1]) - static_cast<Real>(x1[n - 1])) / twoDt;
    const Real v2 = (static_cast<Real>(x2[n + 1]) - static_cast<Real>(x2[n - 1])) / twoDt;
    const Real stretch = static_cast<Real>(x1[n]) - static_cast<Real>(x2[n]);
    const std::optional<double> first = AsDouble(own(m1, x1[n], v1));
    const std::optional<double> second = AsDouble(own(m2, x2[n], v2));
    const std::optional<double> spring = AsDouble(0.5L * (static_cast<Real>(p.k) / l) * stretch * stretch);
    if (first && second && spring) {
      series[n - 1] = TEnergyShares{*first, *second, *spring};
    }
  }
  return series;
}

}  // namespace morvena
