#include "model/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace morvena {
namespace {

std::string NotFinite(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  return sign + (std::isnan(value) ? "nan" : "inf");
}

// The shortest digits of a positive finite value, without trailing zeros,
// and the decimal exponent of the first: 0.00125 is "125" and -3. They come
// from {fmt}'s shortest round-trip search (Dragonbox) itself: {fmt}'s own
// text of them chooses its forms unlike std::to_chars, and reading the
// digits back out of it took three times as long as the search.
struct TShortestDigits {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

TShortestDigits ShortestDigitsOf(double magnitude) {
  const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  std::uint64_t significand = decimal.significand;
  int exponent = decimal.exponent;
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  TShortestDigits result;
  char reversed[24];
  int count = 0;
  for (; significand != 0; significand /= 10) reversed[count++] = static_cast<char>('0' + significand % 10);
  for (int i = 0; i < count; ++i) result.digits[i] = reversed[count - 1 - i];
  result.count = count;
  result.exponent = exponent + count - 1;
  return result;
}

void Append(char*& out, const char* text, int count) {
  for (int i = 0; i < count; ++i) *out++ = text[i];
}

}  // namespace

namespace from_fmt {

std::string ShortestDecimal(double value) {
  if (!std::isfinite(value)) return NotFinite(value);
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) return negative ? "-0" : "0";

  const TShortestDigits shortest = ShortestDigitsOf(magnitude);
  const char* digits = shortest.digits;
  const int count = shortest.count;
  const int exponent = shortest.exponent;

  // d[.ddd]e+XX, with at least two digits of exponent.
  char scientific[40];
  char* s = scientific;
  *s++ = digits[0];
  if (count > 1) {
    *s++ = '.';
    Append(s, digits + 1, count - 1);
  }
  *s++ = 'e';
  *s++ = exponent < 0 ? '-' : '+';
  const int power = exponent < 0 ? -exponent : exponent;
  if (power >= 100) *s++ = static_cast<char>('0' + power / 100);
  *s++ = static_cast<char>('0' + power / 10 % 10);
  *s++ = static_cast<char>('0' + power % 10);
  const auto scientificLength = static_cast<int>(s - scientific);

  // The fixed form is longer than the scientific one whenever the point
  // stands more than 22 places from the digits either way, so only nearer
  // ones are laid out.
  std::string text = negative ? "-" : "";
  if (exponent >= count - 1) {
    // A whole number: every text of this length that reads back is as short,
    // and to_chars takes the one nearest the value, its exact digits.
    if (exponent + 1 <= scientificLength) return text + fmt::format("{:.0f}", magnitude);
  } else if (exponent >= 0) {
    if (count + 1 <= scientificLength) {
      text.append(digits, static_cast<std::size_t>(exponent) + 1);
      text += '.';
      return text.append(digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
    }
  } else if (count + 1 - exponent <= scientificLength) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    return text.append(digits, static_cast<std::size_t>(count));
  }
  return text.append(scientific, static_cast<std::size_t>(scientificLength));
}

std::string FixedDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return NotFinite(value);
  return fmt::format("{:.{}f}", value, decimals);
}

std::string ScientificDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return NotFinite(value);
  return fmt::format("{:.{}e}", value, decimals);
}

std::string GeneralDecimal(double value, int significant) {
  if (!std::isfinite(value)) return NotFinite(value);
  return fmt::format("{:.{}g}", value, significant);
}

}  // namespace from_fmt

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

std::string ScientificDecimal(double value, int decimals) {
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 40);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string GeneralDecimal(double value, int significant) {
  std::vector<char> buffer(static_cast<std::size_t>(significant) + 40);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general,
                                    significant);
  return std::string(buffer.data(), result.ptr);
}

#else

std::string ShortestDecimal(double value) { return from_fmt::ShortestDecimal(value); }
std::string FixedDecimal(double value, int decimals) { return from_fmt::FixedDecimal(value, decimals); }
std::string ScientificDecimal(double value, int decimals) { return from_fmt::ScientificDecimal(value, decimals); }
std::string GeneralDecimal(double value, int significant) { return from_fmt::GeneralDecimal(value, significant); }

#endif

}  // namespace morvena
