#pragma once
// The exact solution of the model's equations x'' = A x with the start values
// x(0) = x0 and x'(0) = v0, for any coupling: oscillating, growing, drifting
// and defective (m2 = -m1, whose motion grows linearly) alike.
//
// It is the matrix exponential of the first-order system y' = [[0, I], [A, 0]] y,
// y = (x1, x2, v1, v2), evaluated in long double with Eigen's scaling and
// squaring, so no case needs a formula of its own. Values that leave the
// double range come out infinite or NaN; nothing throws.

#include <array>
#include <vector>

#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena {

// x1 and x2 in metres.
using TDisplacement = std::array<double, 2>;

// Both pendulums' exact displacements at the times i * h, i = 0 .. count - 1.
struct TExactSeries {
  double h = 0.0;  // s between points
  std::vector<double> x1;
  std::vector<double> x2;

  friend bool operator==(const TExactSeries&, const TExactSeries&) = default;
};

class TExactSolution {
 public:
  // x0 in m, v0 in m/s.
  TExactSolution(const TCoupling& coupling, TDisplacement x0, TDisplacement v0);
  // The start values and coupling of a run.
  TExactSolution(const TRunParams& params, const TCoupling& coupling);

  // At time t in seconds, any t (negative runs backwards): one 4 x 4
  // exponential per call, some ten microseconds.
  TDisplacement At(double t) const;

  // At t = i * h for i = 0 .. count - 1: one exponential of the step h,
  // applied again and again, so a whole series costs about one At. The
  // repeated products lose at most about count roundings of long double.
  TExactSeries Series(double h, int count) const;

 private:
  TCoupling coupling_;
  TDisplacement x0_;
  TDisplacement v0_;
};

}  // namespace morvena
