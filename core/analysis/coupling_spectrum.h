#pragma once
// The coupling matrix A = [[a11, a12], [a21, a22]] of the stored
// coefficients, taken apart without losing what cancels:
//
//   A = mu I + B,   mu = (a11 + a22) / 2,   B = [[b, a12], [a21, -b]],
//   b = (a11 - a22) / 2,   B^2 = D I,   D = b^2 + a12 a21.
//
// The eigenvalues are mu +- sqrt(D): real and apart for D > 0, one repeated
// for D = 0, a complex pair for D < 0. With masses of opposite signs D is a
// difference of two nearly equal products (it is 0 for m2 = -m1), so it is
// formed here as the exact sum of the doubles' products and rounded once:
// D, mu, b and the eigenvalues are as accurate, relative to themselves, as
// double-double numbers allow, whatever the coefficients. The same bits on
// every build (analysis/double_double.h).

#include "analysis/double_double.h"
#include "model/pendulum.h"

namespace morvena {

struct TCouplingSpectrum {
  TDoubleDouble mu;            // (a11 + a22) / 2, exact
  TDoubleDouble b;             // (a11 - a22) / 2, exact
  double a12 = 0.0;
  double a21 = 0.0;
  TDoubleDouble discriminant;  // D
  TDoubleDouble determinant;   // a11 a22 - a12 a21 = mu^2 - D
  TDoubleDouble delta;         // sqrt(|D|)
  // For D >= 0 the eigenvalues mu + delta and mu - delta, the one nearer 0
  // as the determinant over the other, so neither cancels.
  TDoubleDouble larger;
  TDoubleDouble smaller;
  // For D >= 0, b + delta and delta - b, whose product is a12 a21: the one
  // that cancels as a12 a21 over the other. (B + delta) is [[b + delta,
  // a12], [a21, delta - b]].
  TDoubleDouble bPlusDelta;
  TDoubleDouble deltaMinusB;

  friend bool operator==(const TCouplingSpectrum&, const TCouplingSpectrum&) = default;
};

TCouplingSpectrum SpectrumOf(const TCoupling& coupling);

// B times the vector (x1, x2): (b x1 + a12 x2, a21 x1 - b x2), from exact
// products.
struct TWideVector {
  TDoubleDouble first;
  TDoubleDouble second;
};
TWideVector TracelessTimes(const TCouplingSpectrum& spectrum, double x1, double x2);

// (B + delta) times (x1, x2) for D >= 0: ((b + delta) x1 + a12 x2, a21 x1 +
// (delta - b) x2), 2 delta times the start's share in mode 1. Where the start
// lies nearly in mode 2 the two products cancel; each is formed from the
// factor that does not cancel itself, so only that cancellation is left.
TWideVector ShiftedTracelessTimes(const TCouplingSpectrum& spectrum, double x1, double x2);

}  // namespace morvena
