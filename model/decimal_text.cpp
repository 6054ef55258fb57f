#include "model/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace morvena {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string ShortestDecimal(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FixedDecimal(double value, int decimals) {
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 400);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                    decimals);
  return std::string(buffer.data(), result.ptr);
}

#else

std::string ShortestDecimal(double value) { return printf_based::ShortestDecimal(value); }
std::string FixedDecimal(double value, int decimals) { return printf_based::FixedDecimal(value, decimals); }

#endif

namespace printf_based {
namespace {

std::string Printed(const char* format, int precision, double value) {
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string NotFinite(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  return sign + (std::isnan(value) ? "nan" : "inf");
}

}  // namespace

std::string ShortestDecimal(double value) {
  if (!std::isfinite(value)) return NotFinite(value);
  const std::string sign = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return sign + "0";

  // The fewest significant digits that read back as the value: printf
  // rounds correctly, so the nearest decimal of that many digits is the one.
  // A decimal that reads back has a longer one that does too, so a binary
  // search over 1 to 17 digits finds the fewest (17 always read back).
  const auto readsBack = [magnitude](int precision) {
    return std::strtod(Printed("%.*e", precision, magnitude).c_str(), nullptr) == magnitude;
  };
  int fewest = 0;
  int enough = 16;
  while (fewest < enough) {
    const int middle = (fewest + enough) / 2;
    if (readsBack(middle)) {
      enough = middle;
    } else {
      fewest = middle + 1;
    }
  }
  const std::string scientific = Printed("%.*e", fewest, magnitude);
  // "d.ddde+XX": the digits without the point, and the decimal exponent.
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + (e > 1 ? scientific.substr(2, e - 2) : "");
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());

  // The same digits in fixed notation.
  std::string fixed;
  if (exponent >= count - 1) {
    // A whole number: every text of this length that reads back is as short,
    // and to_chars takes the one nearest the value, its exact digits.
    fixed = Printed("%.*f", 0, magnitude);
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
  return Printed("%.*f", decimals, value);
}

}  // namespace printf_based
}  // namespace morvena
