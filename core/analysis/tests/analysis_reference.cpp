#include "analysis/tests/analysis_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "analysis/tests/big_number.h"

namespace morvena::testing {
namespace {

// The program's own thresholds (normal_modes.cpp, mode_amplitudes.cpp): a
// difference within 16 roundings of double is one the data cannot show.
constexpr double kRoundingBound = 16.0 * std::numeric_limits<double>::epsilon();

using TBigVector = std::array<TBig, 2>;

struct TBigMode {
  TModeKind kind = TModeKind::Oscillating;
  TBig lambda;
  TBig imaginary;
  std::optional<TBig> omega;
  std::optional<TBigVector> shape;
};

class TFigureList {
 public:
  void Add(std::string key, const std::optional<TBig>& value, double size) {
    std::optional<double> rounded;
    if (value) {
      const double d = value->ToDouble();
      if (std::isfinite(d)) rounded = d;
    }
    figures_.push_back({std::move(key), rounded, size});
  }
  // A figure whose size is its own.
  void AddOwn(std::string key, const std::optional<TBig>& value) {
    const double size = value ? std::fabs(value->ToDouble()) : 0.0;
    Add(std::move(key), value, std::isfinite(size) ? size : 0.0);
  }
  void AddExact(std::string key, std::optional<double> value) {
    figures_.push_back({std::move(key), value, 0.0});
  }
  TReferenceFigures Take() { return std::move(figures_); }

 private:
  TReferenceFigures figures_;
};

// The direction (u, w) with its larger component 1, equal components within
// rounding counting as equal, as the program scales its shapes.
TBigVector Scaled(const TBig& u, const TBig& w) {
  const TBig larger = Abs(w) > Abs(u) * TBig(1.0 + 1e-12) ? w : u;
  return {u / larger, w / larger};
}

// The direction the rank-one [[p, q], [r, s]] sends to zero, from its larger row.
TBigVector NullDirection(const TBig& p, const TBig& q, const TBig& r, const TBig& s) {
  if (!(Abs(r) + Abs(s) > Abs(p) + Abs(q))) return Scaled(q, -p);
  return Scaled(s, -r);
}

TModeKind KindOf(const TBig& lambda, const TBig& imaginary, double scale) {
  if (!imaginary.IsZero()) return TModeKind::Complex;
  if (Abs(lambda) <= TBig(kRoundingBound) * TBig(scale)) return TModeKind::Drifting;
  return lambda.Sign() < 0 ? TModeKind::Oscillating : TModeKind::Growing;
}

TBigMode MakeMode(const TBig& lambda, const TBig& imaginary, double scale, std::optional<TBigVector> shape) {
  TBigMode mode;
  mode.lambda = lambda;
  mode.imaginary = imaginary;
  mode.kind = KindOf(lambda, imaginary, scale);
  if (mode.kind == TModeKind::Oscillating) mode.omega = Sqrt(-lambda);
  if (mode.kind != TModeKind::Complex) mode.shape = shape;
  return mode;
}

// The coupling, taken apart as the analysis defines it.
struct TBigSpectrum {
  TBig a11, a12, a21, a22;
  TBig mu, b, discriminant;
  TRepetition repetition = TRepetition::Distinct;
  std::array<TBigMode, 2> modes;
  std::optional<TBig> beatPeriod;
};

TBigSpectrum BigSpectrumOf(const TCoupling& c) {
  TBigSpectrum s;
  s.a11 = c.a11;
  s.a12 = c.a12;
  s.a21 = c.a21;
  s.a22 = c.a22;
  const double scale = std::max({std::fabs(c.a11), std::fabs(c.a12), std::fabs(c.a21), std::fabs(c.a22)});
  s.mu = (s.a11 + s.a22) / TBig(2.0);
  s.b = (s.a11 - s.a22) / TBig(2.0);
  s.discriminant = s.b * s.b + s.a12 * s.a21;
  const TBig bound = kRoundingBound;
  const TBig terms = s.b * s.b + Abs(s.a12 * s.a21);
  if (Abs(s.discriminant) <= bound * terms) {
    const TBig offDiagonal = Max(Max(Abs(s.a12), Abs(s.a21)), Abs(s.b));
    if (offDiagonal <= bound * TBig(scale)) {
      s.repetition = TRepetition::RepeatedDiagonal;
      s.modes = {MakeMode(s.mu, 0.0, scale, TBigVector{1.0, 0.0}), MakeMode(s.mu, 0.0, scale, TBigVector{0.0, 1.0})};
    } else {
      s.repetition = TRepetition::RepeatedDefective;
      s.modes = {MakeMode(s.mu, 0.0, scale, NullDirection(s.b, s.a12, s.a21, -s.b)),
                 MakeMode(s.mu, 0.0, scale, std::nullopt)};
    }
    return s;
  }
  if (s.discriminant.Sign() < 0) {
    const TBig sigma = Sqrt(-s.discriminant);
    s.modes = {MakeMode(s.mu, sigma, scale, std::nullopt), MakeMode(s.mu, -sigma, scale, std::nullopt)};
    return s;
  }
  const TBig delta = Sqrt(s.discriminant);
  for (std::size_t m = 0; m < 2; ++m) {
    const TBig lambda = m == 0 ? s.mu + delta : s.mu - delta;
    s.modes[m] = MakeMode(lambda, 0.0, scale, NullDirection(s.a11 - lambda, s.a12, s.a21, s.a22 - lambda));
  }
  if (s.modes[0].omega && s.modes[1].omega) {
    s.beatPeriod = TBig(2.0) * TBig::Pi() / Abs(*s.modes[1].omega - *s.modes[0].omega);
  }
  return s;
}

void AddModes(TFigureList& list, const TBigSpectrum& s) {
  list.AddExact("modes.repetition", static_cast<double>(s.repetition));
  for (std::size_t m = 0; m < 2; ++m) {
    const TBigMode& mode = s.modes[m];
    list.AddExact(ModeFigureKey(m, "kind"), static_cast<double>(mode.kind));
    list.AddOwn(ModeFigureKey(m, "lambda"), mode.lambda);
    list.AddOwn(ModeFigureKey(m, "lambda_im"), mode.imaginary);
    list.AddOwn(ModeFigureKey(m, "omega"), mode.omega);
    list.AddOwn(ModeFigureKey(m, "period"),
                mode.omega ? std::optional(TBig(2.0) * TBig::Pi() / *mode.omega) : std::nullopt);
    list.Add(ModeFigureKey(m, "shape.x1"), mode.shape ? std::optional((*mode.shape)[0]) : std::nullopt, 1.0);
    list.Add(ModeFigureKey(m, "shape.x2"), mode.shape ? std::optional((*mode.shape)[1]) : std::nullopt, 1.0);
  }
  list.AddOwn("beat_period", s.beatPeriod);
}

void AddModeStarts(TFigureList& list, const TBigSpectrum& s, const TRunParams& p) {
  const std::optional<TBigVector>& first = s.modes[0].shape;
  const std::optional<TBigVector>& second = s.modes[1].shape;
  const TBig determinant = first && second ? (*first)[0] * (*second)[1] - (*second)[0] * (*first)[1] : TBig(0.0);
  if (!first || !second || determinant.IsZero()) {
    list.AddExact("modes.starts", std::nullopt);
    return;
  }
  list.AddExact("modes.starts", 1.0);
  const auto coordinates = [&](double x1, double x2, double bound) {
    std::array<TBig, 2> q{(TBig(x1) * (*second)[1] - (*second)[0] * TBig(x2)) / determinant,
                          ((*first)[0] * TBig(x2) - TBig(x1) * (*first)[1]) / determinant};
    for (TBig& v : q) {
      if (Abs(v) <= TBig(bound)) v = 0.0;
    }
    return q;
  };
  const std::array<TBig, 2> q =
      coordinates(p.x1_0, p.x2_0, kRoundingBound * std::max(std::fabs(p.x1_0), std::fabs(p.x2_0)));
  const std::array<TBig, 2> rate =
      coordinates(p.v1, p.v2, kRoundingBound * std::max(std::fabs(p.v1), std::fabs(p.v2)));

  struct TShare {
    std::optional<TBig> amplitude, phase, cosh, sinh;
  };
  std::array<TShare, 2> shares;
  TBig lengthScale = 0.0;
  TBig rateScale = 0.0;
  for (std::size_t m = 0; m < 2; ++m) {
    const TBigMode& mode = s.modes[m];
    TShare& share = shares[m];
    if (mode.kind == TModeKind::Oscillating) {
      const TBig sine = -rate[m] / *mode.omega;
      share.amplitude = Hypot(q[m], sine);
      if (share.amplitude->Sign() > 0) {
        TBig phi = Atan2(sine, q[m]);
        if (phi <= -TBig::Pi()) phi = TBig::Pi();
        share.phase = phi;
      }
    } else if (mode.kind == TModeKind::Growing) {
      share.cosh = q[m];
      share.sinh = rate[m] / Sqrt(mode.lambda);
    }
    for (const std::optional<TBig>& v : {share.amplitude, share.cosh, share.sinh, std::optional(q[m])}) {
      if (v) lengthScale = Max(lengthScale, Abs(*v));
    }
    rateScale = Max(rateScale, Abs(rate[m]));
  }
  const double length = lengthScale.ToDouble();
  for (std::size_t m = 0; m < 2; ++m) {
    const TShare& share = shares[m];
    list.Add(ModeFigureKey(m, "start.coordinate"), q[m], length);
    list.Add(ModeFigureKey(m, "start.rate"), rate[m], rateScale.ToDouble());
    list.Add(ModeFigureKey(m, "start.amplitude"), share.amplitude, length);
    const double amplitude = share.amplitude ? share.amplitude->ToDouble() : 0.0;
    list.Add(ModeFigureKey(m, "start.phase"), share.phase, share.phase ? length / amplitude : 0.0);
    list.Add(ModeFigureKey(m, "start.cosh"), share.cosh, length);
    list.Add(ModeFigureKey(m, "start.sinh"), share.sinh, length);
  }
}

void AddStability(TFigureList& list, const TBigSpectrum& s, double dt) {
  const TBig step = std::fabs(dt);
  std::optional<TBig> omegaMax;
  std::optional<double> fastest;
  bool everyModeOscillates = true;
  for (std::size_t m = 0; m < 2; ++m) {
    const std::optional<TBig>& omega = s.modes[m].omega;
    std::optional<TBig> omegaDt;
    std::optional<TBig> schemePeriod;
    if (!omega) {
      everyModeOscillates = false;
    } else {
      omegaDt = *omega * step;
      if (!omegaMax || *omega > *omegaMax) {
        omegaMax = omega;
        fastest = static_cast<double>(m);
      }
      if (omegaDt->Sign() > 0 && *omegaDt <= TBig(2.0)) {
        const TBig theta = TBig(2.0) * Asin(*omegaDt / TBig(2.0));
        schemePeriod = TBig(2.0) * TBig::Pi() * step / theta;
      }
    }
    list.AddOwn("omega_dt." + std::to_string(m + 1), omegaDt);
    list.AddOwn("scheme_period." + std::to_string(m + 1), schemePeriod);
  }
  list.AddOwn("omega_dt_max", omegaMax ? std::optional(*omegaMax * step) : std::nullopt);
  list.AddExact("fastest_mode", fastest);
  const bool every = everyModeOscillates && omegaMax;
  list.AddOwn("largest_stable_step", every ? std::optional(TBig(2.0) / *omegaMax) : std::nullopt);
  list.AddExact("stable", every && *omegaMax * step < TBig(2.0) ? 1.0 : 0.0);
}

// The program's rule (energy.cpp): an energy within 2^-70 of the size of
// its terms counts as 0.
constexpr double kCancelled = 0x1p-70;

void AddEnergy(TFigureList& list, const TRunResult& run) {
  const TRunParams& p = run.params;
  const TSampleArray& x1 = run.simulation.x1;
  const TSampleArray& x2 = run.simulation.x2;
  const TBig half = 0.5, g = 10.0, l = p.l, k = static_cast<double>(p.k);
  const TBig m1 = p.m1, m2 = p.m2;
  // The energy times l (2 dt)^2, with the displacements' differences over
  // two steps d1, d2 standing for the velocities times 2 dt (and `across`
  // = (2 dt)^2): products of doubles, which these precisions hold exactly, so
  // terms that cancel cancel exactly. Divided by l (2 dt)^2 once at the end.
  const auto energy = [&](const TBig& y1, const TBig& y2, const TBig& d1, const TBig& d2, const TBig& across) {
    const TBig stretch = y1 - y2;
    const TBig terms[] = {half * l * m1 * d1 * d1, half * l * m2 * d2 * d2, across * half * g * m1 * y1 * y1,
                          across * half * g * m2 * y2 * y2, across * half * k * stretch * stretch};
    TBig sum = 0.0, size = 0.0;
    for (const TBig& term : terms) {
      sum = sum + term;
      size = size + Abs(term);
    }
    if (Abs(sum) <= TBig(kCancelled) * size) return TBig(0.0);
    return sum / (l * across);
  };
  const TBig start = energy(p.x1_0, p.x2_0, p.v1, p.v2, 1.0);
  list.AddOwn("energy.start", start);
  const bool startExists = std::isfinite(start.ToDouble());
  bool everySample = p.dt != 0.0;
  TBig largestDrift = 0.0;
  const TBig twoDt = TBig(2.0) * TBig(p.dt);
  for (std::size_t n = 1; n + 1 < x1.size(); ++n) {
    std::optional<TBig> e;
    if (p.dt != 0.0) {
      e = energy(x1[n], x2[n], TBig(x1[n + 1]) - TBig(x1[n - 1]), TBig(x2[n + 1]) - TBig(x2[n - 1]), twoDt * twoDt);
      if (!std::isfinite(e->ToDouble())) everySample = false;
      if (startExists && !start.IsZero()) largestDrift = Max(largestDrift, Abs(*e - start) / Abs(start));
    }
    list.AddOwn("energy." + std::to_string(n), e);
  }
  const bool drift = startExists && !start.IsZero() && everySample;
  list.AddOwn("energy.drift", drift ? std::optional(largestDrift) : std::nullopt);
}

// cosh(t sqrt(lambda)) and sinh(t sqrt(lambda)) / sqrt(lambda) of a real
// lambda, and their derivatives by lambda.
struct TBigFunctions {
  TBig c, s, dc, ds;
};

TBigFunctions FunctionsAt(const TBig& lambda, const TBig& t) {
  TBigFunctions f;
  if (lambda.Sign() < 0) {
    const TBig omega = Sqrt(-lambda);
    f.c = Cos(omega * t);
    f.s = Sin(omega * t) / omega;
  } else if (lambda.Sign() > 0) {
    const TBig kappa = Sqrt(lambda);
    f.c = Cosh(kappa * t);
    f.s = Sinh(kappa * t) / kappa;
  } else {
    f.c = 1.0;
    f.s = t;
  }
  f.dc = t * f.s / TBig(2.0);
  f.ds = lambda.IsZero() ? t * t * t / TBig(6.0) : (t * f.c - f.s) / (TBig(2.0) * lambda);
  return f;
}

// The same two functions of the complex lambda = mu + i sigma, sigma > 0.
struct TBigComplex {
  TBig re, im;
};

std::array<TBigComplex, 2> ComplexFunctionsAt(const TBig& mu, const TBig& sigma, const TBig& t) {
  // w = sqrt(lambda), the root of the larger part first so nothing cancels.
  const TBig modulus = Hypot(mu, sigma);
  TBig wr, wi;
  if (mu.Sign() >= 0) {
    wr = Sqrt((modulus + mu) / TBig(2.0));
    wi = sigma / (TBig(2.0) * wr);
  } else {
    wi = Sqrt((modulus - mu) / TBig(2.0));
    wr = sigma / (TBig(2.0) * wi);
  }
  const TBig a = wr * t, b = wi * t;
  const TBigComplex cosh{Cosh(a) * Cos(b), Sinh(a) * Sin(b)};
  const TBigComplex sinh{Sinh(a) * Cos(b), Cosh(a) * Sin(b)};
  const TBig w2 = wr * wr + wi * wi;
  const TBigComplex sine{(sinh.re * wr + sinh.im * wi) / w2, (sinh.im * wr - sinh.re * wi) / w2};
  return {cosh, sine};
}

// x(t) and v(t) of the exact solution.
struct TBigState {
  TBigVector x, v;
};

TBigVector Times(const TBig& f, const TBigVector& v) { return {f * v[0], f * v[1]}; }
TBigVector Plus(const TBigVector& a, const TBigVector& b) { return {a[0] + b[0], a[1] + b[1]}; }

TBigState ExactAt(const TBigSpectrum& s, const TBigVector& x0, const TBigVector& v0, const TBig& t) {
  // At t = 0 the start itself: the projections below would round it.
  if (t.IsZero()) return {x0, v0};
  const auto traceless = [&s](const TBigVector& v) {
    return TBigVector{s.b * v[0] + s.a12 * v[1], s.a21 * v[0] - s.b * v[1]};
  };
  const TBigVector bx = traceless(x0);
  const TBigVector bv = traceless(v0);
  const int sign = s.discriminant.Sign();
  if (sign > 0) {
    // The projections on the two eigenvectors: P1 = (B + delta) / (2 delta).
    const TBig delta = Sqrt(s.discriminant);
    const TBig twoDelta = TBig(2.0) * delta;
    const TBigVector p1x{(bx[0] + delta * x0[0]) / twoDelta, (bx[1] + delta * x0[1]) / twoDelta};
    const TBigVector p1v{(bv[0] + delta * v0[0]) / twoDelta, (bv[1] + delta * v0[1]) / twoDelta};
    const TBigVector p2x{x0[0] - p1x[0], x0[1] - p1x[1]};
    const TBigVector p2v{v0[0] - p1v[0], v0[1] - p1v[1]};
    const TBig l1 = s.mu + delta, l2 = s.mu - delta;
    const TBigFunctions f1 = FunctionsAt(l1, t), f2 = FunctionsAt(l2, t);
    TBigState state;
    state.x = Plus(Plus(Times(f1.c, p1x), Times(f2.c, p2x)), Plus(Times(f1.s, p1v), Times(f2.s, p2v)));
    state.v = Plus(Plus(Times(l1 * f1.s, p1x), Times(l2 * f2.s, p2x)), Plus(Times(f1.c, p1v), Times(f2.c, p2v)));
    return state;
  }
  // C = Ec I + Oc B, S = Es I + Os B: from the derivatives at the repeated
  // eigenvalue, or from the complex pair's real and imaginary parts.
  TBig ec, oc, es, os;
  if (sign == 0) {
    const TBigFunctions f = FunctionsAt(s.mu, t);
    ec = f.c, oc = f.dc, es = f.s, os = f.ds;
  } else {
    const TBig sigma = Sqrt(-s.discriminant);
    const std::array<TBigComplex, 2> f = ComplexFunctionsAt(s.mu, sigma, t);
    ec = f[0].re, oc = f[0].im / sigma, es = f[1].re, os = f[1].im / sigma;
  }
  // A S = (mu Es + D Os) I + (Es + mu Os) B.
  const TBig eas = s.mu * es + s.discriminant * os;
  const TBig oas = es + s.mu * os;
  TBigState state;
  state.x = Plus(Plus(Times(ec, x0), Times(oc, bx)), Plus(Times(es, v0), Times(os, bv)));
  state.v = Plus(Plus(Times(eas, x0), Times(oas, bx)), Plus(Times(ec, v0), Times(oc, bv)));
  return state;
}

void AddExactSolution(TFigureList& list, const TBigSpectrum& s, const TRunResult& run) {
  const TRunParams& p = run.params;
  const TBigVector x0{p.x1_0, p.x2_0};
  const TBigVector v0{p.v1, p.v2};
  const TBig dt = p.dt;
  const TBig step = std::fabs(p.dt);
  TBig largest = 0.0;
  for (std::size_t n = 0; n < run.simulation.x1.size(); ++n) {
    const TBigState state = ExactAt(s, x0, v0, TBig(static_cast<double>(n)) * dt);
    for (std::size_t j = 0; j < 2; ++j) {
      const TBig size = Max(Abs(state.x[j]), Abs(state.v[j]) * step);
      const double sizeValue = std::min(size.ToDouble(), std::numeric_limits<double>::max());
      list.Add(std::string(j == 0 ? "exact.x1." : "exact.x2.") + std::to_string(n), state.x[j], sizeValue);
    }
    largest = Max(largest, Abs(TBig(run.simulation.x1[n]) - state.x[0]));
    largest = Max(largest, Abs(TBig(run.simulation.x2[n]) - state.x[1]));
  }
  list.AddOwn("deviation", largest);
}

}  // namespace

TReferenceFigures ReferenceFiguresOf(const TRunResult& run, long bits) {
  const TBigPrecision precision(bits);
  const TBigSpectrum spectrum = BigSpectrumOf(run.simulation.coupling);
  TFigureList list;
  AddModes(list, spectrum);
  AddModeStarts(list, spectrum, run.params);
  AddStability(list, spectrum, run.params.dt);
  AddEnergy(list, run);
  AddExactSolution(list, spectrum, run);
  return list.Take();
}

}  // namespace morvena::testing
