#include "plot/label_text.h"

#include <cmath>
#include <cstdint>

#include "model/decimal_text.h"
#include "model/extended.h"
#include "model/rounding.h"

namespace morvena {
namespace {

constexpr double kTenTo17 = 1e17;  // exact in double, 2^17 * 5^17

std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

// Tenths of the magnitude, cut from its digit string and rounded half up on
// the digit after the cut.
std::uint64_t TenthsOf(Extended magnitude) {
  // Scale the magnitude into [1, 16) by one division by 10^k (k >= 1) when
  // it is 10 or more, so that 10^17 times it is a whole number of 18 or 19
  // digits. The powers of ten up to 10^16 are exact doubles.
  int k = 0;
  Extended scaled = magnitude;
  if (magnitude >= Extended(10.0)) {
    do {
      ++k;
      scaled = magnitude / Extended(static_cast<double>(PowerOfTen(k)));
    } while (scaled >= Extended(16.0));
  }
  // The digits: scaled * 10^17, rounded half to even. They stand for
  // magnitude * 10^(17 - k).
  const auto digits = static_cast<std::uint64_t>(RoundNearestEven(scaled * Extended(kTenTo17)));
  // Keep everything down to the first decimal; the next digit decides.
  const std::uint64_t keptUnit = PowerOfTen(16 - k);
  const std::uint64_t kept = digits / keptUnit;
  const std::uint64_t nextDigit = (digits / (keptUnit / 10)) % 10;
  return nextDigit >= 5 ? kept + 1 : kept;
}

std::string LargeMagnitudeText(double magnitude) { return FixedDecimal(magnitude, 1); }

}  // namespace

std::string FormatLabel(double value) {
  std::string text = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e16)) {
    return text + LargeMagnitudeText(magnitude);
  }
  const std::uint64_t tenths = TenthsOf(Extended(magnitude));
  text += std::to_string(tenths / 10);
  text += '.';
  text += static_cast<char>('0' + tenths % 10);
  return text;
}

}  // namespace morvena
