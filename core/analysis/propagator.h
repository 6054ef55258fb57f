#pragma once
// The two matrices that carry the start values of x'' = A x to time t,
//
//   x(t) = C(t) x0 + S(t) v0,   C = cosh(t sqrt(A)),   S = sinh(t sqrt(A)) / sqrt(A),
//
// (cos and sin / omega for a swinging mode, cosh and sinh / kappa for a
// growing one), which are entire functions of A and so exist for every
// coupling: swinging, growing, drifting, a repeated eigenvalue with a single
// shape (m2 = -m1) or a complex pair alike. With A = mu I + B and B^2 = D I
// (analysis/coupling_spectrum.h) any such function is
//
//   f(A) = E I + O B,   E = (f(l1) + f(l2)) / 2,   O = (f(l1) - f(l2)) / (l1 - l2),
//
// O the divided difference between the eigenvalues (f'(mu) where they
// coincide): a pair (E, O) of real numbers however close, repeated or
// complex the eigenvalues are, which multiply as
// (E1, O1)(E2, O2) = (E1 E2 + D O1 O2, E1 O2 + O1 E2).
//
// C and S at a time tau are their Taylor series at tau / 2^k, short enough
// for fourteen terms to leave nothing of double-double size, doubled k
// times (C(2t) = C^2 + A S^2, S(2t) = 2 S C); a series of times steps on
// with the addition theorems C(t + h) = C(t) C(h) + A S(t) S(h), S(t + h) =
// S(t) C(h) + C(t) S(h). No eigenvector, no division by the distance of
// the eigenvalues, no trigonometric function: only double-double products
// and sums, the same bits on every build.
//
// For real eigenvalues l1 >= l2 each function is kept at l2 too, f(l2), as
// a number of its own: where mode 1 grows and the start lies (nearly) in
// mode 2, x(t) = f(l2) x0 + O (B + delta) x0 keeps the small motion apart
// from the growth, which E x0 + O B x0 would lose to cancellation.
//
// Growth leaves the double range long before the solution itself does
// (O ~ cosh / delta), so the pair and the value at l2 each carry a power of
// two of their own.

#include "analysis/coupling_spectrum.h"
#include "analysis/double_double.h"

namespace morvena {

// f(A) = identity I + traceless B, and f(l2) for real eigenvalues.
struct TMatrixFunction {
  TDoubleDouble identity;
  TDoubleDouble traceless;
  TDoubleDouble atSmaller;

  friend bool operator==(const TMatrixFunction&, const TMatrixFunction&) = default;
};

struct TPropagator {
  TMatrixFunction cosine;  // C
  TMatrixFunction sine;    // S
  // The identity and traceless parts of both are times 2^pairExponent, the
  // values at l2 times 2^smallerExponent.
  int pairExponent = 0;
  int smallerExponent = 0;

  friend bool operator==(const TPropagator&, const TPropagator&) = default;
};

// C(t) and S(t); t in seconds, any sign.
TPropagator PropagatorAt(const TCouplingSpectrum& spectrum, double t);

// C(h) and S(h) made ready to carry C(t), S(t) on to C(t + h), S(t + h)
// again and again: C(t + h) = C(t) C(h) + S(t) (A S(h)) and S(t + h) =
// S(t) C(h) + C(t) S(h), with A S(h) and the products by D formed once.
class TPropagatorStep {
 public:
  TPropagatorStep(const TCouplingSpectrum& spectrum, const TPropagator& step);

  TPropagator Advanced(const TPropagator& at) const;

 private:
  // A function of A and D times its traceless part.
  struct TFactor {
    TMatrixFunction function;
    TDoubleDouble discriminantTraceless;
  };
  static TFactor FactorOf(const TCouplingSpectrum& spectrum, const TMatrixFunction& f);
  static TMatrixFunction Times(const TMatrixFunction& f, const TFactor& g);

  TFactor cosine_;
  TFactor sine_;
  TFactor couplingSine_;  // A S(h)
  int pairExponent_;
  int smallerExponent_;
};

}  // namespace morvena
