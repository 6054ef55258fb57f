#pragma once
// The recurrence that advances both series, on its own so that both ways of
// evaluating it can be held against each other.

#include <cstddef>

#include "model/extended.h"
#include "model/pendulum.h"

namespace morvena {

// Samples 2 to 100. `Real` is the arithmetic the expressions are evaluated in:
// Extended checks every operation for a fault; Extended::Unchecked (plain
// long double on the native backend) checks only the store. Both give the
// same bits, and with finite operands they raise the same faults: no product
// or sum of finite doubles as written here leaves the extended range (the
// largest, dt^2 times a sum of two products, stays below 10^1234), and no NaN
// can arise without an infinity, so the only fault possible is the overflow
// of a sample when it is stored.
template <typename Real>
void RunRecurrence(const TCoupling& c, double dtValue, TSampleArray& x1, TSampleArray& x2) {
  const Real a11(c.a11);
  const Real a12(c.a12);
  const Real a21(c.a21);
  const Real a22(c.a22);
  const Real dt(dtValue);
  const Real two(2.0);
  // Both series advance from the previous step's samples: x2[n] reads
  // x1[n-1], never the x1[n] stored just before it.
  for (std::size_t n = 2; n < x1.size(); ++n) {
    const Real x1_1(x1[n - 1]);
    const Real x1_2(x1[n - 2]);
    const Real x2_1(x2[n - 1]);
    const Real x2_2(x2[n - 2]);
    x1[n] = Store((((dt * dt) * ((a11 * x1_1) + (a12 * x2_1))) + (two * x1_1)) - x1_2);
    x2[n] = Store((((dt * dt) * ((a21 * x1_1) + (a22 * x2_1))) + (two * x2_1)) - x2_2);
  }
}

}  // namespace morvena
