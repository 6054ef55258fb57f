#include "run/run_description.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "model/pendulum.h"
#include "plot/result_drawing.h"

namespace morvena {
namespace {

constexpr long double kCentimetresPerMetre = 100.0L;
constexpr long double kMillisecondsPerSecond = 1000.0L;
constexpr int kSteps = kSampleCount - 1;
// Beyond this many centimetres the run has long left the plot, and millimetres
// would only make the figure longer to listen to.
constexpr long double kLargestFigureInMillimetres = 1.0e6L;

// Screen readers say "minus" for U+2212; a hyphen is read as a dash or not at
// all.
constexpr std::string_view kMinusSign = "\u2212";

// printf rounds the exact binary value half to even; a figure that rounds to
// zero loses its sign, so nobody hears "minus zero".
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

std::string FixedPoint(long double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*Lf", decimals, value);
  std::string printed(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(printed.data(), printed.size(), "%.*Lf", decimals, value);
  printed.pop_back();
  return WithMinusSign(printed);
}

// Three significant figures as "1.23 × 10^7", which a screen reader speaks as
// a number rather than as letters.
std::string Scientific(long double value) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.2Le", value);
  const std::string text(printed);
  const std::size_t e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1));
  return WithMinusSign(text.substr(0, e)) + " \u00d7 10^" + std::to_string(exponent);
}

// A displacement in metres as centimetres. A double times 100 is exact in
// extended precision, so the only rounding is the printed one.
std::string Centimetres(double metres) {
  const long double centimetres = static_cast<long double>(metres) * kCentimetresPerMetre;
  const long double magnitude = centimetres < 0.0L ? -centimetres : centimetres;
  if (magnitude < kLargestFigureInMillimetres) {
    return FixedPoint(centimetres, 1);
  }
  return Scientific(centimetres);
}

std::string Range(std::string_view name, const TSampleArray& samples) {
  const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
  return std::string(name) + " from " + Centimetres(*lowest) + " to " + Centimetres(*highest) + " cm";
}

}  // namespace

std::string DescribeRun(const TRunResult& run) {
  const long double stepMilliseconds = static_cast<long double>(run.params.dt) * kMillisecondsPerSecond;
  return "x1 and x2 over " + std::to_string(kSteps) + " steps of " + FixedPoint(stepMilliseconds, 0) + " ms; " +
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
