#include "session/run_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "model/decimal_text.h"
#include "model/pendulum.h"
#include "plot/result_drawing.h"

namespace morvena {
namespace {

// Centimetres and milliseconds are metres and seconds with the decimal point
// moved: the figures are written from the exact digits of the stored value,
// so nothing is rounded but the figure itself.
constexpr int kCentimetrePlaces = 2;
constexpr int kMillisecondPlaces = 3;
constexpr int kSteps = kSampleCount - 1;
// Beyond a million centimetres the run has long left the plot, and every
// digit would only make the figure longer to listen to.
constexpr double kLargestPlainMetres = 1.0e4;

// Screen readers say "minus" for U+2212; a hyphen is read as a dash or not at
// all.
constexpr std::string_view kMinusSign = "\u2212";

// The figures are the exact binary value rounded half to even; a figure
// that rounds to zero loses its sign, so nobody hears "minus zero".
std::string WithMinusSign(std::string text) {
  if (text.empty() || text.front() != '-') {
    return text;
  }
  text.erase(0, 1);
  if (text.find_first_not_of("0.") == std::string::npos) {
    return text;
  }
  return std::string(kMinusSign) + text;
}

// `value` times 10^places with `decimals` digits after the point: the digits
// of `value` with `places + decimals` decimals, the point moved `places` to
// the right and the leading zeros left before it dropped.
std::string FixedPoint(double value, int places, int decimals) {
  std::string text = FixedDecimal(value, places + decimals);
  const std::size_t sign = text.front() == '-' ? 1 : 0;
  const std::size_t point = text.find('.');
  text.erase(point, 1);
  const std::size_t newPoint = point + static_cast<std::size_t>(places);
  if (decimals > 0) text.insert(newPoint, 1, '.');
  const std::size_t firstDigit = std::min(text.find_first_not_of('0', sign), newPoint - 1);
  text.erase(sign, firstDigit - sign);
  return WithMinusSign(text);
}

// Three significant figures as "1.23 × 10^7", which a screen reader speaks as
// a number rather than as letters; `value` times 10^places.
std::string Scientific(double value, int places) {
  const std::string text = ScientificDecimal(value, 2);
  const std::size_t e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1)) + places;
  return WithMinusSign(text.substr(0, e)) + " \u00d7 10^" + std::to_string(exponent);
}

// A displacement in metres as centimetres.
std::string Centimetres(double metres) {
  if (std::fabs(metres) < kLargestPlainMetres) {
    return FixedPoint(metres, kCentimetrePlaces, 1);
  }
  return Scientific(metres, kCentimetrePlaces);
}

std::string Range(std::string_view name, const TSampleArray& samples) {
  const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
  return std::string(name) + " from " + Centimetres(*lowest) + " to " + Centimetres(*highest) + " cm";
}

}  // namespace

std::string DescribeRun(const TRunResult& run) {
  return "x1 and x2 over " + std::to_string(kSteps) + " steps of " + FixedPoint(run.params.dt, kMillisecondPlaces, 0) +
         " ms; " +
         Range("x1", run.simulation.x1) + ", " + Range("x2", run.simulation.x2) + "; " +
         FormatTText(run.simulation.T);
}

std::string DescribeFailedRun(std::string_view message) {
  return "The last run ended with a fault: " + std::string(message);
}

std::string DescribeNoRun() { return "No run has been made yet."; }

std::string FieldSpokenName(TField field) {
  std::string unit(FieldUnit(field));
  std::erase(unit, ' ');
  return std::string(FieldName(field)) + ", " + unit;
}

std::string_view FieldDescription(TField field) {
  static constexpr std::array<std::string_view, kFieldCount> kDescriptions = {
      "spring constant, a whole number",
      "mass of the first pendulum, a whole number",
      "mass of the second pendulum, a whole number",
      "length of both pendulums, a whole number",
      "initial displacement of the first pendulum, a whole number",
      "initial velocity of the first pendulum, a whole number",
      "initial displacement of the second pendulum, a whole number",
      "initial velocity of the second pendulum, a whole number",
      "time step, a whole number",
  };
  return kDescriptions[static_cast<std::size_t>(field)];
}

}  // namespace morvena
