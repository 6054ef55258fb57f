#pragma once
// The axes of the analysis plots: round tick values and their labels, kept
// short. Where the values are very large or very small the labels count in a
// power of ten that the axis title names ("×10^15"), so a label never runs to
// more than a few characters. A label holds digits, '-' and '.' only.

#include <string>
#include <vector>

namespace morvena {

struct TAxisScale {
  double low = 0.0;   // the axis's ends, in the values' own unit
  double high = 1.0;
  std::vector<double> ticks;        // low .. high, a round step apart
  std::vector<std::string> labels;  // one a tick: tick / 10^exponent
  int exponent = 0;                 // the power of ten the labels count in; 0 for none

  friend bool operator==(const TAxisScale&, const TAxisScale&) = default;
};

// An axis over [low, high] with about `targetTicks` ticks at 1, 2 or 5 times
// a power of ten apart, widened to the outer ticks. An empty or non-finite
// range becomes one around its value, so every axis has a width.
TAxisScale NiceAxis(double low, double high, int targetTicks);

}  // namespace morvena
