// Fuzz target: an axis label has the documented shape and reads back within
// the documented rounding of its value, for every double below 10^16 in
// magnitude; any other double gives some text and no crash.
//
// The input's first 8 bytes are the double, in the machine's byte order.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/big_unsigned.h"
#include "fuzz/finding.h"
#include "plot/label_text.h"

namespace morvena::fuzz {
namespace {

constexpr double kLargeMagnitude = 1e16;

TBigUnsigned TimesTenTo17(TBigUnsigned n) {
  for (int i = 0; i < 17; ++i) n.MultiplyBy(10);
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The label's value in tenths when the text is [-]digits.digit with no
// leading zero but a lone one, its "-" exactly when `negative`; nothing
// otherwise. More than 17 integer digits cannot come from a value below
// 10^16, so they count as a wrong shape.
std::optional<std::uint64_t> TenthsOfLabel(std::string_view text, bool negative) {
  if (negative != text.starts_with('-')) return std::nullopt;
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || point > 17 || text.size() != point + 2) return std::nullopt;
  if (text[0] == '0' && point > 1) return std::nullopt;
  std::uint64_t tenths = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == point) continue;
    if (!IsDigit(text[i])) return std::nullopt;
    tenths = tenths * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  return tenths;
}

// Whether tenths / 10 lies within the documented rounding of `magnitude`
// (finite, below 10^16), decided exactly in whole numbers.
//
// The digits are rounded twice. First the magnitude becomes a whole number of
// units of 10^(k-17), 10^k <= max(1, magnitude), after two extended-precision
// roundings (a relative error of at most 2^-63 + 2^-128 together) and one
// rounding to a whole unit (half a unit): an error of at most
// magnitude * (2^-63 + 2^-128) + max(1, magnitude) / (2 * 10^17). Then the cut
// after the first decimal moves it by at most 1/20. So the label may differ
// from the magnitude by
//   1/20 + magnitude * (2^-63 + 2^-128) + max(1, magnitude) / (2 * 10^17).
// Everything is multiplied by W = 20 * 10^17 * 2^128 * 2^s, where 2^s makes
// the magnitude a whole number.
bool WithinRounding(std::uint64_t tenths, double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int binaryExponent = exponent - 53;  // magnitude = significand * 2^binaryExponent
  const int s = binaryExponent < 0 ? -binaryExponent : 0;

  TBigUnsigned scaledMagnitude(significand);  // magnitude * 2^s
  scaledMagnitude.ShiftLeft(binaryExponent + s);
  TBigUnsigned scaledOne(1);  // 1 * 2^s
  scaledOne.ShiftLeft(s);
  const TBigUnsigned& scaledAtLeastOne = scaledMagnitude > scaledOne ? scaledMagnitude : scaledOne;

  // Each quantity times W.
  const TBigUnsigned label = TimesTenTo17(TBigUnsigned(tenths)).MultiplyBy(2).ShiftLeft(128 + s);
  const TBigUnsigned value = TimesTenTo17(scaledMagnitude).MultiplyBy(20).ShiftLeft(128);
  const TBigUnsigned cut = TimesTenTo17(scaledOne).ShiftLeft(128);
  const TBigUnsigned extendedRoundings = TimesTenTo17(scaledMagnitude).MultiplyBy(20).ShiftLeft(65) +
                                         TimesTenTo17(scaledMagnitude).MultiplyBy(20);
  const TBigUnsigned wholeUnit = TBigUnsigned(scaledAtLeastOne).MultiplyBy(10).ShiftLeft(128);

  const TBigUnsigned allowed = cut + extendedRoundings + wholeUnit;
  return label <= value + allowed && value <= label + allowed;
}

// The shortest text that reads back as `value`, for a finding's message.
std::string Shortest(double value) {
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void CheckSmallValue(double value, const std::string& text) {
  const std::optional<std::uint64_t> tenths = TenthsOfLabel(text, std::signbit(value));
  if (!tenths) ReportFinding("FormatLabel(" + Shortest(value) + ") gave " + Quoted(text) + ": wrong shape");
  if (!WithinRounding(*tenths, std::fabs(value))) {
    ReportFinding("FormatLabel(" + Shortest(value) + ") gave " + Quoted(text) +
                  ": further from the value than the two roundings allow");
  }
}

// A value this large is written exactly, so the text reads back as the value.
void CheckLargeValue(double value, const std::string& text) {
  if (!std::isfinite(value)) return;
  double readBack = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), readBack);
  if (error != std::errc() || end != text.data() + text.size() || readBack != value || !text.ends_with(".0")) {
    ReportFinding("FormatLabel(" + Shortest(value) + ") gave " + Quoted(text) + ", which does not read back as the value");
  }
}

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvena::fuzz;
  double value = 0.0;
  if (size < sizeof value) return 0;
  std::memcpy(&value, data, sizeof value);

  std::string text;
  try {
    text = morvena::FormatLabel(value);
  } catch (const std::exception& error) {
    ReportFinding("FormatLabel(" + Shortest(value) + ") threw " + Quoted(error.what()));
  }
  if (text.empty()) ReportFinding("FormatLabel(" + Shortest(value) + ") gave an empty text");
  if (std::fabs(value) < kLargeMagnitude) {
    CheckSmallValue(value, text);
  } else {
    CheckLargeValue(value, text);
  }
  return 0;
}
