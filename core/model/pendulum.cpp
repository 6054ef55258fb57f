#include "model/pendulum.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "model/extended.h"
#include "model/recurrence.h"
#include "model/x87_control.h"

namespace morvena {
namespace {

// g, the gravitational acceleration of the model, m/s^2.
const Extended kG = Extended(10.0);

// The extended value nearest to 2 pi (64-bit significand): 0xC.90FDAA22168C235p-1.
const Extended kTwoPi = Extended::FromBinary(0xC90FDAA22168C235, -61);

double PeriodOf(double l) {
  // T = 2 pi sqrt(g / l): quotient, root, product, then one rounding.
  return Store(kTwoPi * Sqrt(kG / Extended(l)));
}

bool AllFinite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

TCoupling ComputeCoefficients(std::int32_t k, double l, double m1, double m2) {
  const Extended K(k);
  const Extended L(l);
  TCoupling c;
  c.a11 = Store(-((K / (L * Extended(m1))) + (kG / L)));
  c.a12 = Store(K / (L * Extended(m1)));
  c.a21 = Store(K / (L * Extended(m2)));
  c.a22 = Store(-((K / (L * Extended(m2))) + (kG / L)));
  return c;
}

TSimulation Simulate(const TRunParams& p) {
  // Every program runs the model through here, so this is where its
  // arithmetic gets the environment it needs, whatever the program or its
  // thread started with.
  UseModelX87ControlWord();
  TSimulation run;
  run.T = PeriodOf(p.l);

  TSampleArray& x1 = run.x1;
  TSampleArray& x2 = run.x2;
  x1[0] = p.x1_0;
  x1[1] = Store((Extended(p.v1) * Extended(p.dt)) + Extended(p.x1_0));
  x2[0] = p.x2_0;
  x2[1] = Store((Extended(p.v2) * Extended(p.dt)) + Extended(p.x2_0));

  run.coupling = ComputeCoefficients(p.k, p.l, p.m1, p.m2);

  if (AllFinite({p.dt, run.coupling.a11, run.coupling.a12, run.coupling.a21, run.coupling.a22, x1[0], x1[1],
                 x2[0], x2[1]})) {
    RunRecurrence<Extended::Unchecked>(run.coupling, p.dt, x1, x2);
  } else {
    RunRecurrence<Extended>(run.coupling, p.dt, x1, x2);
  }
  return run;
}

}  // namespace morvena
