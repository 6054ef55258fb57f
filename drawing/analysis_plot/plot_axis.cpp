#include "analysis_plot/plot_axis.h"

#include <algorithm>
#include <cmath>

#include "model/decimal_text.h"

namespace morvena {
namespace {

// Labels of values from 0.01 up to 9999 are written as they are; beyond that
// they count in a power of ten.
constexpr double kSmallestPlain = 1e-2;
constexpr double kLargestPlain = 1e4;

double NiceStep(double rough) {
  const double decade = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double step : {1.0, 2.0, 5.0}) {
    if (rough <= step * decade) return step * decade;
  }
  return 10.0 * decade;
}

std::string Label(double value, int decimals) {
  if (value == 0.0) return "0";
  return FixedDecimal(value, decimals);
}

}  // namespace

TAxisScale NiceAxis(double low, double high, int targetTicks) {
  if (!std::isfinite(low)) low = 0.0;
  if (!std::isfinite(high)) high = low;
  if (high < low) std::swap(low, high);
  if (!(high - low > 0.0) || !std::isfinite(high - low)) {
    const double half = std::max(std::fabs(low) / 2.0, 0.5);
    low -= half;
    high += half;
  }
  // Halved first, so that a range across the whole double range stays finite.
  const double span = high / 2.0 - low / 2.0;
  const double step = NiceStep(2.0 * span / std::max(targetTicks - 1, 1));

  TAxisScale axis;
  axis.low = std::floor(low / step) * step;
  axis.high = std::ceil(high / step) * step;
  const auto steps = static_cast<int>(std::lround((axis.high - axis.low) / step));
  for (int i = 0; i <= steps; ++i) {
    const double tick = axis.low + i * step;
    // A tick that lands a rounding error off 0 is 0.
    axis.ticks.push_back(std::fabs(tick) < step * 1e-9 ? 0.0 : tick);
  }

  double largest = 0.0;
  for (const double tick : axis.ticks) largest = std::max(largest, std::fabs(tick));
  if (largest >= kLargestPlain || (largest > 0.0 && largest < kSmallestPlain)) {
    axis.exponent = static_cast<int>(std::floor(std::log10(largest)));
  }
  const double scale = std::pow(10.0, axis.exponent);
  const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step / scale) + 1e-9)));
  for (const double tick : axis.ticks) axis.labels.push_back(Label(tick / scale, decimals));
  return axis;
}

}  // namespace morvena
