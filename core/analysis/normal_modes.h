#pragma once
// The normal modes of x'' = A x, A = [[a11, a12], [a21, a22]] in 1/s^2.
//
// Each eigenvalue lambda of A is one mode: lambda < 0 oscillates with
// omega = sqrt(-lambda) rad/s, lambda > 0 grows like exp(sqrt(lambda) t)
// (a negative k can do that), lambda = 0 drifts at constant speed, and a
// complex pair has no mode shape at all. The pendulums' own A has the
// eigenvalues -g/l and -g/l - (k/l)(1/m1 + 1/m2), always real; the stored
// coefficients are rounded, though, so eigenvalues that the rounding cannot
// tell apart are taken as one repeated eigenvalue, and where A - lambda I is
// then not zero (m2 = -m1) there is only one mode shape: the motion is not a
// sum of normal modes and grows linearly in time.
//
// Double-double arithmetic: never throws a floating-point
// fault, whatever the coefficients (non-finite ones give non-finite figures).
// The eigenvalues come from analysis/coupling_spectrum.h: as accurate as
// double-double numbers allow, and the same bits on every build.

#include <array>
#include <complex>
#include <optional>

#include "analysis/double_double.h"
#include "model/pendulum.h"

namespace morvena {

enum class TModeKind {
  Oscillating,  // lambda real and negative
  Growing,      // lambda real and positive
  Drifting,     // lambda zero within the rounding of the coefficients
  Complex,      // one of a complex pair
};

// A mode shape: the pendulums' displacements relative to each other, scaled
// so that the larger component is 1.
using TModeShape = std::array<double, 2>;
// The same to double-double precision, as the mode coordinates use it: where
// the two shapes are nearly parallel, rounding them to doubles would move
// the coordinates by far more than a rounding.
using TWideModeShape = std::array<TDoubleDouble, 2>;

struct TMode {
  std::complex<double> lambda;    // eigenvalue, 1/s^2
  TModeKind kind = TModeKind::Oscillating;
  std::optional<double> omega;    // rad/s; oscillating modes only
  std::optional<double> period;   // 2 pi / omega, s; oscillating modes only
  std::optional<TModeShape> shape;  // none for a complex pair, nor for the
                                    // second mode of a repeated, defective lambda
  std::optional<TWideModeShape> wideShape;  // where shape is
  std::optional<TDoubleDouble> wideOmega;   // where omega is

  friend bool operator==(const TMode&, const TMode&) = default;
};

enum class TRepetition {
  Distinct,           // two different eigenvalues
  RepeatedDiagonal,   // one eigenvalue, A = lambda I (k = 0): every shape is a mode
  RepeatedDefective,  // one eigenvalue and one shape (m2 = -m1)
};

struct TNormalModes {
  // Ordered by the real part of lambda, largest first; a complex pair puts
  // the positive imaginary part first.
  std::array<TMode, 2> modes;
  TRepetition repetition = TRepetition::Distinct;
  // 2 pi / |omega_fast - omega_slow|, s: only when both modes oscillate with
  // different frequencies.
  std::optional<double> beatPeriod;

  friend bool operator==(const TNormalModes&, const TNormalModes&) = default;
};

TNormalModes ComputeNormalModes(const TCoupling& coupling);

}  // namespace morvena
