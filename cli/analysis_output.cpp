#include "cli/analysis_output.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/summary.h"
#include "cli/run_output.h"
#include "input/run_params_reader.h"

namespace morvena::cli {
namespace {

void AppendNumber(std::string& out, std::optional<double> value) {
  out += value && std::isfinite(*value) ? ShortestText(*value) : "null";
}

void AppendMember(std::string& out, const char* name, std::optional<double> value) {
  out += '"';
  out += name;
  out += "\":";
  AppendNumber(out, value);
}

template <typename Values>
void AppendArray(std::string& out, const Values& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    AppendNumber(out, values[i]);
  }
  out += ']';
}

void AppendMode(std::string& out, const TMode& mode) {
  out += '{';
  AppendMember(out, "lambda_re", mode.lambda.real());
  out += ',';
  AppendMember(out, "lambda_im", mode.lambda.imag());
  out += ',';
  AppendMember(out, "omega_rad_s", mode.omega);
  out += ',';
  AppendMember(out, "period_s", mode.period);
  out += ",\"shape\":";
  if (mode.shape) {
    AppendArray(out, *mode.shape);
  } else {
    out += "null";
  }
  out += '}';
}

std::string CsvCell(std::optional<double> value) {
  return value && std::isfinite(*value) ? ShortestText(*value) : std::string();
}

}  // namespace

std::string AnalysisJsonOf(const TRunAnalysis& a) {
  std::string out;
  out.reserve(8000);
  out += "{\"modes\":[";
  AppendMode(out, a.modes.modes[0]);
  out += ',';
  AppendMode(out, a.modes.modes[1]);
  out += "],";
  AppendMember(out, "beat_period_s", a.modes.beatPeriod);
  out += ",\"stable\":";
  out += a.stability.stable ? "true" : "false";
  out += ',';
  AppendMember(out, "omega_dt_max", a.stability.omegaDtMax);
  out += ',';
  AppendMember(out, "largest_stable_step_s", a.stability.largestStableStep);
  out += ",\"scheme_period_s\":";
  AppendArray(out, a.stability.schemePeriod);
  out += ',';
  AppendMember(out, "energy_0_J", a.energy.atStart);
  out += ",\"energy_J\":";
  AppendArray(out, a.energy.atSample);
  out += ',';
  AppendMember(out, "energy_drift", a.energy.largestDrift);
  out += ",\"exact\":{\"x1\":";
  AppendArray(out, a.exactX1);
  out += ",\"x2\":";
  AppendArray(out, a.exactX2);
  out += "},";
  AppendMember(out, "max_error_m", a.largestDeviation);
  out += '}';
  return out;
}

std::string JsonWithAnalysis(const std::string& runJson, const TRunAnalysis& analysis) {
  // JsonOf ends with the run object's closing brace.
  std::string out = runJson.substr(0, runJson.size() - 1);
  out += ",\"analysis\":";
  out += AnalysisJsonOf(analysis);
  out += '}';
  return out;
}

std::string CsvWithAnalysis(const TRunParams& params, const TSimulation& run, const TRunAnalysis& analysis) {
  const std::string plain = CsvOf(params, run);
  std::string out;
  out.reserve(plain.size() * 2);
  std::size_t start = 0;
  for (int row = -1; start < plain.size(); ++row) {
    const std::size_t end = plain.find('\n', start);
    out.append(plain, start, end - start);
    if (row < 0) {
      out += ",x1_exact_m,x2_exact_m,energy_J";
    } else {
      const auto n = static_cast<std::size_t>(row);
      out += ',' + CsvCell(analysis.exactX1[n]) + ',' + CsvCell(analysis.exactX2[n]) + ',';
      if (n >= 1 && n <= static_cast<std::size_t>(kEnergySampleCount)) out += CsvCell(analysis.energy.atSample[n - 1]);
    }
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string ReportOf(const TRunParams& params, const TRunAnalysis& analysis) {
  return ReportText(SummaryOf(params, analysis));
}

}  // namespace morvena::cli
