#include "analysis/tests/analysis_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <sstream>

namespace morvena::testing {
namespace {

std::string ValueText(const std::optional<double>& v) {
  if (!v) return "none";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", *v);
  return buffer;
}

}  // namespace

std::string ModeFigureKey(std::size_t m, std::string_view name) {
  return "mode" + std::to_string(m + 1) + "." + std::string(name);
}

TFigureValues FigureValuesOf(const TRunAnalysis& a) {
  TFigureValues values;
  const auto put = [&values](const std::string& key, std::optional<double> value) {
    if (value && !std::isfinite(*value)) value.reset();
    values[key] = value;
  };
  put("modes.repetition", static_cast<double>(a.modes.repetition));
  for (std::size_t m = 0; m < 2; ++m) {
    const TMode& mode = a.modes.modes[m];
    put(ModeFigureKey(m, "kind"), static_cast<double>(mode.kind));
    put(ModeFigureKey(m, "lambda"), mode.lambda.real());
    put(ModeFigureKey(m, "lambda_im"), mode.lambda.imag());
    put(ModeFigureKey(m, "omega"), mode.omega);
    put(ModeFigureKey(m, "period"), mode.period);
    put(ModeFigureKey(m, "shape.x1"), mode.shape ? std::optional((*mode.shape)[0]) : std::nullopt);
    put(ModeFigureKey(m, "shape.x2"), mode.shape ? std::optional((*mode.shape)[1]) : std::nullopt);
  }
  put("beat_period", a.modes.beatPeriod);
  put("modes.starts", a.modeStarts ? std::optional(1.0) : std::nullopt);
  if (a.modeStarts) {
    for (std::size_t m = 0; m < 2; ++m) {
      const TModeStart& start = (*a.modeStarts)[m];
      put(ModeFigureKey(m, "start.coordinate"), start.coordinate);
      put(ModeFigureKey(m, "start.rate"), start.rate);
      put(ModeFigureKey(m, "start.amplitude"), start.amplitude);
      put(ModeFigureKey(m, "start.phase"), start.phase);
      put(ModeFigureKey(m, "start.cosh"), start.coshCoefficient);
      put(ModeFigureKey(m, "start.sinh"), start.sinhCoefficient);
    }
  }
  const TStepStability& s = a.stability;
  for (std::size_t m = 0; m < 2; ++m) {
    put("omega_dt." + std::to_string(m + 1), s.omegaDt[m]);
    put("scheme_period." + std::to_string(m + 1), s.schemePeriod[m]);
  }
  put("omega_dt_max", s.omegaDtMax);
  put("fastest_mode", s.fastestMode ? std::optional(static_cast<double>(*s.fastestMode)) : std::nullopt);
  put("largest_stable_step", s.largestStableStep);
  put("stable", s.stable ? 1.0 : 0.0);
  put("energy.start", a.energy.atStart);
  for (std::size_t i = 0; i < a.energy.atSample.size(); ++i) put("energy." + std::to_string(i + 1), a.energy.atSample[i]);
  put("energy.drift", a.energy.largestDrift);
  for (std::size_t n = 0; n < a.exactX1.size(); ++n) {
    put("exact.x1." + std::to_string(n), a.exactX1[n]);
    put("exact.x2." + std::to_string(n), a.exactX2[n]);
  }
  put("deviation", a.largestDeviation);
  return values;
}

double RelativeError(const TReferenceFigure& reference, const std::optional<double>& value) {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (reference.value.has_value() != value.has_value()) return kNever;
  if (!value || *value == *reference.value) return 0.0;
  double difference = std::fabs(*value - *reference.value);
  // A phase is a turn: -pi and pi are the same.
  if (reference.key.ends_with(".phase")) difference = std::fabs(std::remainder(difference, 2.0 * std::numbers::pi));
  if (reference.size == 0.0) return difference == 0.0 ? 0.0 : kNever;
  return difference / reference.size;
}

TComparison Compare(const TReferenceFigures& reference, const TFigureValues& values, double tolerance) {
  TComparison result;
  std::size_t found = 0;
  for (const TReferenceFigure& figure : reference) {
    const auto it = values.find(figure.key);
    if (it == values.end()) {
      result.disagreements.push_back(figure.key + ": the program has no such figure");
      continue;
    }
    ++found;
    const double error = RelativeError(figure, it->second);
    if (error > result.worst.error || result.worst.key.empty()) result.worst = {figure.key, error};
    if (error > tolerance) {
      result.disagreements.push_back(figure.key + ": " + ValueText(it->second) + " against " +
                                     ValueText(figure.value) + " (" + ValueText(error) + " of " +
                                     ValueText(figure.size) + ")");
    }
  }
  if (found != values.size()) {
    for (const auto& figure : values) {
      const std::string& key = figure.first;
      const bool known = std::any_of(reference.begin(), reference.end(),
                                     [&key](const TReferenceFigure& f) { return f.key == key; });
      if (!known && figure.second) result.disagreements.push_back(key + ": a figure the reference does not have");
    }
  }
  return result;
}

std::string DisagreementsText(const TComparison& comparison) {
  const std::vector<std::string>& lines = comparison.disagreements;
  std::string text;
  for (std::size_t i = 0; i < lines.size() && i < 12; ++i) text += "\n  " + lines[i];
  if (lines.size() > 12) text += "\n  ... and " + std::to_string(lines.size() - 12) + " more";
  return text;
}

std::string LargestErrorText(const TComparison& comparison) {
  if (comparison.worst.error == 0.0) return "every figure the same double as the reference's";
  char text[200];
  std::snprintf(text, sizeof text, "largest error against the reference: %s, %.3g of its size",
                comparison.worst.key.c_str(), comparison.worst.error);
  return text;
}

bool CarriedAsData(std::string_view key) {
  const auto sampleOf = [key](std::string_view prefix) -> std::optional<int> {
    if (!key.starts_with(prefix)) return std::nullopt;
    return std::atoi(std::string(key.substr(prefix.size())).c_str());
  };
  const auto among = [](std::optional<int> n, std::initializer_list<int> kept) {
    return std::find(kept.begin(), kept.end(), *n) != kept.end();
  };
  for (const std::string_view series : {"exact.x1.", "exact.x2."}) {
    if (const std::optional<int> n = sampleOf(series)) return among(n, {0, 1, 2, 50, 99, 100});
  }
  if (key == "energy.start" || key == "energy.drift") return true;
  if (const std::optional<int> n = sampleOf("energy.")) return among(n, {1, 50, 99});
  return true;
}

std::string FiguresText(std::string_view run, const TReferenceFigures& figures) {
  std::string text = "run " + std::string(run) + "\n";
  for (const TReferenceFigure& figure : figures) {
    char size[40];
    std::snprintf(size, sizeof size, "%.3g", figure.size);
    text += figure.key + " " + ValueText(figure.value) + " " + size + "\n";
  }
  return text;
}

std::map<std::string, TReferenceFigures, std::less<>> FiguresOfText(std::string_view text) {
  std::map<std::string, TReferenceFigures, std::less<>> runs;
  std::istringstream lines{std::string(text)};
  std::string line;
  TReferenceFigures* current = nullptr;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first, value, size;
    if (!(words >> first)) continue;
    if (first == "run") {
      words >> value;
      current = &runs[value];
      continue;
    }
    if (current == nullptr || !(words >> value >> size)) continue;
    std::optional<double> number;
    if (value != "none") number = std::strtod(value.c_str(), nullptr);
    current->push_back({first, number, std::strtod(size.c_str(), nullptr)});
  }
  return runs;
}

}  // namespace morvena::testing
