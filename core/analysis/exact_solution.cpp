#include "analysis/exact_solution.h"

#include <unsupported/Eigen/MatrixFunctions>
#include <cmath>
#include <cstddef>
#include <limits>

namespace morvena {
namespace {

using Real = long double;
using Matrix4 = Eigen::Matrix<Real, 4, 4>;
using Vector4 = Eigen::Matrix<Real, 4, 1>;

// The first-order system over a time span tau in the scaled state
// z = (x1, x2, tau v1, tau v2): dz/ds = [[0, I], [tau^2 A, 0]] z for s from 0
// to 1. Scaling the velocities by the span keeps both blocks of the matrix of
// the size of (omega tau)^0 and (omega tau)^2, so the exponential is as well
// conditioned as the motion allows.
Matrix4 ScaledSystem(const TCoupling& c, Real tau) {
  const Real tau2 = tau * tau;
  Matrix4 N = Matrix4::Zero();
  N(0, 2) = 1.0L;
  N(1, 3) = 1.0L;
  N(2, 0) = tau2 * static_cast<Real>(c.a11);
  N(2, 1) = tau2 * static_cast<Real>(c.a12);
  N(3, 0) = tau2 * static_cast<Real>(c.a21);
  N(3, 1) = tau2 * static_cast<Real>(c.a22);
  return N;
}

// exp(N), or NaN throughout where N is not finite: scaling and squaring would
// square an infinite norm without end.
Matrix4 ExponentialOf(const Matrix4& N) {
  if (!N.allFinite()) return Matrix4::Constant(std::numeric_limits<Real>::quiet_NaN());
  return N.exp();
}

Vector4 ScaledStart(const TDisplacement& x0, const TDisplacement& v0, Real tau) {
  Vector4 z;
  z << x0[0], x0[1], tau * static_cast<Real>(v0[0]), tau * static_cast<Real>(v0[1]);
  return z;
}

}  // namespace

TExactSolution::TExactSolution(const TCoupling& coupling, TDisplacement x0, TDisplacement v0)
    : coupling_(coupling), x0_(x0), v0_(v0) {}

TExactSolution::TExactSolution(const TRunParams& p, const TCoupling& coupling)
    : TExactSolution(coupling, {p.x1_0, p.x2_0}, {p.v1, p.v2}) {}

TDisplacement TExactSolution::At(double t) const {
  const Real tau = t;
  const Vector4 z = ExponentialOf(ScaledSystem(coupling_, tau)) * ScaledStart(x0_, v0_, tau);
  return {static_cast<double>(z(0)), static_cast<double>(z(1))};
}

TExactSeries TExactSolution::Series(double h, int count) const {
  TExactSeries series;
  series.h = h;
  const auto size = static_cast<std::size_t>(count > 0 ? count : 0);
  series.x1.resize(size);
  series.x2.resize(size);
  const Real tau = h;
  const Matrix4 step = ExponentialOf(ScaledSystem(coupling_, tau));
  Vector4 z = ScaledStart(x0_, v0_, tau);
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) z = step * z;
    series.x1[i] = static_cast<double>(z(0));
    series.x2[i] = static_cast<double>(z(1));
  }
  return series;
}

}  // namespace morvena
