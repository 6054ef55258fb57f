#include "motion/displacement_source.h"

#include <cmath>
#include <cstddef>

namespace morvena {

namespace {

// Written as a weighted sum rather than a + (b - a) f: the difference of two
// samples of a diverging run can lie beyond the double range even when both
// samples do not.
double Between(double a, double b, double f) {
  const double weightA = 1.0 - f;
  const double partA = a * weightA;
  const double partB = b * f;
  return partA + partB;
}

}  // namespace

TDisplacements SampledDisplacementAt(const TSimulation& simulation, double dt, double t) {
  constexpr int kLast = kSampleCount - 1;
  // A run with dt = 0 has all its samples at time 0; it shows sample 0.
  const double position = dt > 0.0 ? t / dt : 0.0;
  if (!(position > 0.0)) {
    return {simulation.x1.front(), simulation.x2.front()};
  }
  if (position >= kLast) {
    return {simulation.x1.back(), simulation.x2.back()};
  }
  const double whole = std::floor(position);
  const auto n = static_cast<std::size_t>(whole);
  const double f = position - whole;
  return {Between(simulation.x1[n], simulation.x1[n + 1], f), Between(simulation.x2[n], simulation.x2[n + 1], f)};
}

TDisplacementSource SampledDisplacements(const TSimulation& simulation, double dt) {
  return [simulation, dt](double t) { return SampledDisplacementAt(simulation, dt, t); };
}

}  // namespace morvena
