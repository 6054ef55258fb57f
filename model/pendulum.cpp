#include "model/pendulum.h"

#include "model/extended.h"

namespace morvena {
namespace {

// g, the gravitational acceleration of the model, m/s^2.
const Extended kG = Extended(10.0L);

// The extended value nearest to 2 pi (64-bit significand).
const Extended kTwoPi = Extended(0xC.90FDAA22168C235p-1L);

const Extended kTwo = Extended(2.0L);

double PeriodOf(double l) {
  // T = 2 pi sqrt(g / l): quotient, root, product, then one rounding.
  return Store(kTwoPi * Sqrt(kG / Extended(l)));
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
  TSimulation run;
  run.T = PeriodOf(p.l);

  TSampleArray& x1 = run.x1;
  TSampleArray& x2 = run.x2;
  x1[0] = p.x1_0;
  x1[1] = Store((Extended(p.v1) * Extended(p.dt)) + Extended(p.x1_0));
  x2[0] = p.x2_0;
  x2[1] = Store((Extended(p.v2) * Extended(p.dt)) + Extended(p.x2_0));

  run.coupling = ComputeCoefficients(p.k, p.l, p.m1, p.m2);
  const Extended a11(run.coupling.a11);
  const Extended a12(run.coupling.a12);
  const Extended a21(run.coupling.a21);
  const Extended a22(run.coupling.a22);
  const Extended dt(p.dt);

  // Both series advance from the previous step's samples: x2[n] reads
  // x1[n-1], never the x1[n] stored just before it.
  for (int n = 2; n < kSampleCount; ++n) {
    const Extended x1_1(x1[n - 1]);
    const Extended x1_2(x1[n - 2]);
    const Extended x2_1(x2[n - 1]);
    const Extended x2_2(x2[n - 2]);
    x1[n] = Store((((dt * dt) * ((a11 * x1_1) + (a12 * x2_1))) + (kTwo * x1_1)) - x1_2);
    x2[n] = Store((((dt * dt) * ((a21 * x1_1) + (a22 * x2_1))) + (kTwo * x2_1)) - x2_2);
  }
  return run;
}

}  // namespace morvena
