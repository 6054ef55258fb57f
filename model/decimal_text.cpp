#include "model/decimal_text.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <fmt/format.h>

namespace morvena {
namespace {

std::string NotFinite(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  return sign + (std::isnan(value) ? "nan" : "inf");
}

// The shortest digits of a positive finite value, without leading zeros,
// and the decimal exponent of the first: 0.00125 is "125" and -3.
struct TShortestDigits {
  std::string digits;
  int exponent = 0;
};

// {fmt}'s own shortest text ("125", "0.00125", "1.25e-05", "1e+21") holds
// the digits; only its choice of form differs from std::to_chars'.
TShortestDigits ShortestDigitsOf(double magnitude) {
  const std::string text = fmt::format("{}", magnitude);
  TShortestDigits result;
  const std::size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  int exponentPart = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
  const std::size_t point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : mantissa.substr(point + 1);
  std::string digits = whole + fraction;
  int exponent = static_cast<int>(whole.size()) - 1 + exponentPart;
  const std::size_t first = digits.find_first_not_of('0');
  exponent -= static_cast<int>(first);
  digits.erase(0, first);
  digits.erase(digits.find_last_not_of('0') + 1);
  result.digits = std::move(digits);
  result.exponent = exponent;
  return result;
}

}  // namespace

std::string ShortestDecimal(double value) {
  if (!std::isfinite(value)) return NotFinite(value);
  const std::string sign = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return sign + "0";

  const TShortestDigits shortest = ShortestDigitsOf(magnitude);
  const std::string& digits = shortest.digits;
  const int exponent = shortest.exponent;
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  scientific += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);

  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number: every text of this length that reads back is as short,
    // and to_chars takes the one nearest the value, its exact digits.
    fixed = fmt::format("{:.0f}", magnitude);
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string FixedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return NotFinite(value);
  return fmt::format("{:.{}f}", value, decimals);
}

}  // namespace morvena
