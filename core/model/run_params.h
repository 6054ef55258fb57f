#pragma once
// The nine inputs of one run, in SI units.

#include <cstdint>

namespace morvena {

struct TRunParams {
  std::int32_t k = 0;  // spring constant, N/m
  double l = 0.0;      // common pendulum length, m
  double m1 = 0.0;     // mass of the first pendulum, kg
  double m2 = 0.0;     // mass of the second pendulum, kg
  double x1_0 = 0.0;   // start displacement of the first pendulum, m
  double x2_0 = 0.0;   // start displacement of the second pendulum, m
  double v1 = 0.0;     // start velocity of the first pendulum, m/s
  double v2 = 0.0;     // start velocity of the second pendulum, m/s
  double dt = 0.0;     // time step, s

  friend bool operator==(const TRunParams&, const TRunParams&) = default;
};

}  // namespace morvena
