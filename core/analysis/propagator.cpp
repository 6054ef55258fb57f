#include "analysis/propagator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <limits>

namespace morvena {
namespace {

// Enough terms of the series at tau^2 (|mu| + delta) <= 1/4, with room to
// spare: the last is below 2^-115 of the first.
constexpr int kTaylorTerms = 14;

// Past this the pair is scaled back to 1, so that no product of two overflows.
constexpr double kLargestKept = 0x1p300;

bool RealEigenvalues(const TCouplingSpectrum& s) { return s.discriminant.hi >= 0.0; }

// f g for two functions of A.
TMatrixFunction Product(const TCouplingSpectrum& s, const TMatrixFunction& f, const TMatrixFunction& g) {
  TMatrixFunction r;
  r.identity = f.identity * g.identity + s.discriminant * (f.traceless * g.traceless);
  r.traceless = f.identity * g.traceless + f.traceless * g.identity;
  r.atSmaller = f.atSmaller * g.atSmaller;
  return r;
}

// A f: A = mu I + B, and l2 f(l2).
TMatrixFunction TimesCoupling(const TCouplingSpectrum& s, const TMatrixFunction& f) {
  TMatrixFunction r;
  r.identity = s.mu * f.identity + s.discriminant * f.traceless;
  r.traceless = f.identity + s.mu * f.traceless;
  r.atSmaller = s.smaller * f.atSmaller;
  return r;
}

TMatrixFunction Sum(const TMatrixFunction& f, const TMatrixFunction& g) {
  return {f.identity + g.identity, f.traceless + g.traceless, f.atSmaller + g.atSmaller};
}

// A power of two this large puts every value far outside the double range;
// beyond it the values become infinite and the power stays, so that repeated
// doubling cannot overflow it.
constexpr int kBeyondRange = 1 << 20;

int Bounded(long long exponent, std::initializer_list<TDoubleDouble*> values) {
  if (exponent <= kBeyondRange) return static_cast<int>(exponent);
  for (TDoubleDouble* v : values) {
    if (v->hi != 0.0 && !std::isnan(v->hi)) *v = std::copysign(std::numeric_limits<double>::infinity(), v->hi);
  }
  return kBeyondRange;
}

// Brings a part that has grown large back to about 1, adding the power of
// two it was divided by to `exponent`.
void Rescale(int& exponent, std::initializer_list<TDoubleDouble*> values) {
  double largest = 0.0;
  for (const TDoubleDouble* v : values) {
    if (!std::isfinite(v->hi)) return;
    largest = std::max(largest, std::fabs(v->hi));
  }
  if (!(largest > kLargestKept)) return;
  const int shift = std::ilogb(largest);
  for (TDoubleDouble* v : values) *v = ScaledByPowerOfTwo(*v, -shift);
  exponent += shift;
}

// Rescales both parts of `p`, whose powers of two are to be `pair` and
// `smaller`.
void Rescale(TPropagator& p, long long pair, long long smaller) {
  const std::initializer_list<TDoubleDouble*> pairValues{&p.cosine.identity, &p.cosine.traceless, &p.sine.identity,
                                                         &p.sine.traceless};
  const std::initializer_list<TDoubleDouble*> smallerValues{&p.cosine.atSmaller, &p.sine.atSmaller};
  p.pairExponent = Bounded(pair, pairValues);
  p.smallerExponent = Bounded(smaller, smallerValues);
  Rescale(p.pairExponent, pairValues);
  Rescale(p.smallerExponent, smallerValues);
}

// 1 / ((2n + 1)(2n + 2)) and 1 / ((2n + 2)(2n + 3)): the ratios of the
// series' successive coefficients.
struct TTaylorRatios {
  std::array<TDoubleDouble, kTaylorTerms> cosine;
  std::array<TDoubleDouble, kTaylorTerms> sine;
};

const TTaylorRatios& TaylorRatios() {
  static const TTaylorRatios ratios = [] {
    TTaylorRatios r;
    for (int n = 0; n < kTaylorTerms; ++n) {
      const double twoN = 2.0 * n;
      r.cosine[static_cast<std::size_t>(n)] = TDoubleDouble(1.0) / ((twoN + 1.0) * (twoN + 2.0));
      r.sine[static_cast<std::size_t>(n)] = TDoubleDouble(1.0) / ((twoN + 2.0) * (twoN + 3.0));
    }
    return r;
  }();
  return ratios;
}

// The series at tau, where tau^2 (|mu| + delta) is small.
TPropagator TaylorPropagator(const TCouplingSpectrum& s, double tau) {
  const bool real = RealEigenvalues(s);
  const TDoubleDouble tau2 = TwoProduct(tau, tau);
  const TTaylorRatios& ratios = TaylorRatios();
  // A^n = E_n I + O_n B, and l2^n.
  TMatrixFunction power{1.0, 0.0, real ? 1.0 : 0.0};
  TDoubleDouble cosineCoefficient = 1.0;  // tau^2n / (2n)!
  TDoubleDouble sineCoefficient = tau;    // tau^(2n+1) / (2n+1)!
  TPropagator p;
  for (int n = 0; n < kTaylorTerms; ++n) {
    p.cosine.identity = p.cosine.identity + cosineCoefficient * power.identity;
    p.cosine.traceless = p.cosine.traceless + cosineCoefficient * power.traceless;
    p.cosine.atSmaller = p.cosine.atSmaller + cosineCoefficient * power.atSmaller;
    p.sine.identity = p.sine.identity + sineCoefficient * power.identity;
    p.sine.traceless = p.sine.traceless + sineCoefficient * power.traceless;
    p.sine.atSmaller = p.sine.atSmaller + sineCoefficient * power.atSmaller;
    power = TimesCoupling(s, power);
    const auto i = static_cast<std::size_t>(n);
    cosineCoefficient = (cosineCoefficient * tau2) * ratios.cosine[i];
    sineCoefficient = (sineCoefficient * tau2) * ratios.sine[i];
  }
  return p;
}

TPropagator Doubled(const TCouplingSpectrum& s, const TPropagator& p) {
  TPropagator r;
  const TMatrixFunction sineSquared = Product(s, p.sine, p.sine);
  r.cosine = Sum(Product(s, p.cosine, p.cosine), TimesCoupling(s, sineSquared));
  const TMatrixFunction sineCosine = Product(s, p.sine, p.cosine);
  r.sine = Sum(sineCosine, sineCosine);
  Rescale(r, 2LL * p.pairExponent, 2LL * p.smallerExponent);
  return r;
}

}  // namespace

TPropagator PropagatorAt(const TCouplingSpectrum& s, double t) {
  const double bound = std::fabs(s.mu.hi) + s.delta.hi;
  // tau^2 bound <= 1/4 at tau = t / 2^k.
  const double reach = 2.0 * std::fabs(t) * std::sqrt(bound);
  int halvings = 0;
  if (reach > 1.0) {
    if (!std::isfinite(reach)) {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      TPropagator p;
      p.cosine = p.sine = TMatrixFunction{nan, nan, nan};
      return p;
    }
    std::frexp(reach, &halvings);
  }
  TPropagator p = TaylorPropagator(s, std::ldexp(t, -halvings));
  for (int i = 0; i < halvings; ++i) p = Doubled(s, p);
  return p;
}

TPropagatorStep::TPropagatorStep(const TCouplingSpectrum& s, const TPropagator& step)
    : cosine_(FactorOf(s, step.cosine)),
      sine_(FactorOf(s, step.sine)),
      couplingSine_(FactorOf(s, TimesCoupling(s, step.sine))),
      pairExponent_(step.pairExponent),
      smallerExponent_(step.smallerExponent) {}

TPropagatorStep::TFactor TPropagatorStep::FactorOf(const TCouplingSpectrum& s, const TMatrixFunction& f) {
  return {f, s.discriminant * f.traceless};
}

TMatrixFunction TPropagatorStep::Times(const TMatrixFunction& f, const TFactor& g) {
  return {f.identity * g.function.identity + f.traceless * g.discriminantTraceless,
          f.identity * g.function.traceless + f.traceless * g.function.identity,
          f.atSmaller * g.function.atSmaller};
}

TPropagator TPropagatorStep::Advanced(const TPropagator& at) const {
  TPropagator r;
  r.cosine = Sum(Times(at.cosine, cosine_), Times(at.sine, couplingSine_));
  r.sine = Sum(Times(at.sine, cosine_), Times(at.cosine, sine_));
  Rescale(r, static_cast<long long>(at.pairExponent) + pairExponent_,
          static_cast<long long>(at.smallerExponent) + smallerExponent_);
  return r;
}

}  // namespace morvena
