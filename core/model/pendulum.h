#pragma once
// Two pendulums of common length l, masses m1 and m2, joined by a spring of
// constant k. With g = 10 m/s^2 the small-angle equations of motion are
//
//   x1'' = a11 x1 + a12 x2        a11 = -(k / (l m1) + g / l),  a12 = k / (l m1)
//   x2'' = a21 x1 + a22 x2        a21 =    k / (l m2),          a22 = -(k / (l m2) + g / l)
//
// integrated with the explicit central-difference scheme
//
//   x[n] = dt^2 (A x[n-1]) + 2 x[n-1] - x[n-2],   n = 2 .. 100,
//
// started from x[0] = x_0 and x[1] = v dt + x_0. Every stored value is one
// extended-precision expression rounded to double, in the order written in
// pendulum.cpp; a different order changes the last bits of the samples.

#include <array>
#include <cstdint>

#include "model/run_params.h"

namespace morvena {

inline constexpr int kSampleCount = 101;

// One pendulum's displacement in metres at the times n * dt, n = 0 .. 100.
using TSampleArray = std::array<double, kSampleCount>;

// The coefficient matrix of the linear system above.
struct TCoupling {
  double a11 = 0.0;
  double a12 = 0.0;
  double a21 = 0.0;
  double a22 = 0.0;

  friend bool operator==(const TCoupling&, const TCoupling&) = default;
};

// Everything one run computes.
struct TSimulation {
  double T = 0.0;  // 2 pi sqrt(g / l), seconds
  TCoupling coupling;
  TSampleArray x1{};
  TSampleArray x2{};

  friend bool operator==(const TSimulation&, const TSimulation&) = default;
};

// Throws TFloatingPointFault: division by zero when m1 (then m2) is 0 and
// k is not; invalid operation when both are 0.
TCoupling ComputeCoefficients(std::int32_t k, double l, double m1, double m2);

// Computes, in this order, the T value, the two start samples of each series,
// the coefficients and samples 2 to 100, first setting the calling thread's
// x87 control word to the one the arithmetic needs (model/x87_control.h),
// which it leaves set for what follows the run. Throws TFloatingPointFault at the
// first operation that faults: l = 0 divides by zero and l < 0 is an invalid
// square root (both before anything else), a zero mass faults in
// ComputeCoefficients, and a sample beyond the double range overflows when
// it is stored.
TSimulation Simulate(const TRunParams& params);

}  // namespace morvena
