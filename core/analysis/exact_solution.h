#pragma once
// The exact solution of the model's equations x'' = A x with the start values
// x(0) = x0 and x'(0) = v0, for the stored coefficients as they are: swinging,
// growing, drifting, a repeated eigenvalue with a single shape (m2 = -m1,
// whose motion grows linearly) or nearly so, with entries of any size.
//
// x(t) = C(t) x0 + S(t) v0 with the matrix functions of analysis/propagator.h
// in double-double arithmetic: accurate to far better than a double relative
// to the size of the motion, and the same bits on every build. Values that
// leave the double range come out infinite or NaN; nothing throws.

#include <array>
#include <vector>

#include "analysis/coupling_spectrum.h"
#include "analysis/double_double.h"
#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena {

struct TPropagator;

// x1 and x2 in metres.
using TDisplacement = std::array<double, 2>;

// Both pendulums' exact displacements at the times i * h, i = 0 .. count - 1.
struct TExactSeries {
  double h = 0.0;  // s between points
  std::vector<double> x1;
  std::vector<double> x2;

  friend bool operator==(const TExactSeries&, const TExactSeries&) = default;
};

// The same before rounding to doubles: for differences from the samples that
// are as exact as the solution.
struct TWideExactSeries {
  double h = 0.0;
  std::vector<TDoubleDouble> x1;
  std::vector<TDoubleDouble> x2;
};

class TExactSolution {
 public:
  // x0 in m, v0 in m/s.
  TExactSolution(const TCoupling& coupling, TDisplacement x0, TDisplacement v0);
  // The start values and coupling of a run.
  TExactSolution(const TRunParams& params, const TCoupling& coupling);

  // At time t in seconds, any t (negative runs backwards): a few
  // microseconds a call.
  TDisplacement At(double t) const;

  // At t = i * h for i = 0 .. count - 1: the matrices of the step h, applied
  // again and again, so a whole series costs a few times one At. Each step
  // adds a rounding of double-double size.
  TExactSeries Series(double h, int count) const;
  TWideExactSeries WideSeries(double h, int count) const;

 private:
  TWideVector DisplacementOf(const TPropagator& propagator) const;

  bool finite_ = true;
  TCouplingSpectrum spectrum_;
  TDisplacement x0_;
  TDisplacement v0_;
  // What the traceless parts act on: B x0 and B v0, with delta x0 and
  // delta v0 added where the eigenvalues are real.
  TWideVector tracelessX0_;
  TWideVector tracelessV0_;
};

}  // namespace morvena
