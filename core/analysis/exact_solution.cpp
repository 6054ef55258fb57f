#include "analysis/exact_solution.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "analysis/propagator.h"

namespace morvena {
namespace {

// f v, where a zero v contributes nothing even when f has left the double
// range (the start in one mode of a growing pair).
TDoubleDouble Times(TDoubleDouble f, TDoubleDouble v) {
  if (v.hi == 0.0) return {};
  return f * v;
}

}  // namespace

TExactSolution::TExactSolution(const TCoupling& coupling, TDisplacement x0, TDisplacement v0)
    : finite_(std::isfinite(coupling.a11) && std::isfinite(coupling.a12) && std::isfinite(coupling.a21) &&
              std::isfinite(coupling.a22)),
      spectrum_(SpectrumOf(coupling)),
      x0_(x0),
      v0_(v0) {
  // (B + delta) x0 = 2 delta P1 x0, P1 the projection on mode 1, for real
  // eigenvalues; B x0 for a complex pair.
  const bool real = spectrum_.discriminant.hi >= 0.0;
  const auto traceless = real ? ShiftedTracelessTimes : TracelessTimes;
  tracelessX0_ = traceless(spectrum_, x0[0], x0[1]);
  tracelessV0_ = traceless(spectrum_, v0[0], v0[1]);
}

TExactSolution::TExactSolution(const TRunParams& p, const TCoupling& coupling)
    : TExactSolution(coupling, {p.x1_0, p.x2_0}, {p.v1, p.v2}) {}

TWideVector TExactSolution::DisplacementOf(const TPropagator& p) const {
  if (!finite_) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Real eigenvalues: x = f(l2) x0 + O (B + delta) x0 for both functions,
  // the first part at its own power of two. A complex pair: x = E x0 + O B x0.
  const bool real = spectrum_.discriminant.hi >= 0.0;
  const TMatrixFunction& c = p.cosine;
  const TMatrixFunction& s = p.sine;
  const TDoubleDouble& cx = real ? c.atSmaller : c.identity;
  const TDoubleDouble& sx = real ? s.atSmaller : s.identity;
  const int ownExponent = real ? p.smallerExponent : p.pairExponent;
  const auto component = [&](double x, double v, TDoubleDouble tx, TDoubleDouble tv) {
    const TDoubleDouble own = Times(cx, x) + Times(sx, v);
    const TDoubleDouble coupled = Times(c.traceless, tx) + Times(s.traceless, tv);
    if (ownExponent == 0 && p.pairExponent == 0) return own + coupled;
    return ScaledByPowerOfTwo(own, ownExponent) + ScaledByPowerOfTwo(coupled, p.pairExponent);
  };
  return {component(x0_[0], v0_[0], tracelessX0_.first, tracelessV0_.first),
          component(x0_[1], v0_[1], tracelessX0_.second, tracelessV0_.second)};
}

TDisplacement TExactSolution::At(double t) const {
  const TWideVector x = DisplacementOf(PropagatorAt(spectrum_, t));
  return {ToDouble(x.first), ToDouble(x.second)};
}

TWideExactSeries TExactSolution::WideSeries(double h, int count) const {
  TWideExactSeries series;
  series.h = h;
  const auto size = static_cast<std::size_t>(count > 0 ? count : 0);
  series.x1.reserve(size);
  series.x2.reserve(size);
  const TPropagatorStep step(spectrum_, PropagatorAt(spectrum_, h));
  TPropagator at = PropagatorAt(spectrum_, 0.0);
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) at = step.Advanced(at);
    const TWideVector x = DisplacementOf(at);
    series.x1.push_back(x.first);
    series.x2.push_back(x.second);
  }
  return series;
}

TExactSeries TExactSolution::Series(double h, int count) const {
  const TWideExactSeries wide = WideSeries(h, count);
  TExactSeries series;
  series.h = h;
  for (const TDoubleDouble& x : wide.x1) series.x1.push_back(ToDouble(x));
  for (const TDoubleDouble& x : wide.x2) series.x2.push_back(ToDouble(x));
  return series;
}

}  // namespace morvena
