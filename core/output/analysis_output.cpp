#include "output/analysis_output.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "analysis/summary.h"
#include "output/run_output.h"

namespace morvena::output {
namespace {

// The mode's share of the start: only the members of its kind are numbers.
void WriteModeStart(TJsonWriter& json, const TMode& mode, const std::optional<TModeStart>& start) {
  const bool drifting = start && mode.kind == TModeKind::Drifting;
  json.Key("amplitude_m").Number(start ? start->amplitude : std::nullopt);
  json.Key("phase_rad").Number(start ? start->phase : std::nullopt);
  json.Key("cosh_coefficient_m").Number(start ? start->coshCoefficient : std::nullopt);
  json.Key("sinh_coefficient_m").Number(start ? start->sinhCoefficient : std::nullopt);
  json.Key("constant_term_m").Number(drifting ? std::optional(start->coordinate) : std::nullopt);
  json.Key("linear_term_m_s").Number(drifting ? std::optional(start->rate) : std::nullopt);
}

void WriteMode(TJsonWriter& json, const TMode& mode, const std::optional<TModeStart>& start) {
  json.BeginObject();
  json.Key("lambda_re").Number(mode.lambda.real());
  json.Key("lambda_im").Number(mode.lambda.imag());
  json.Key("omega_rad_s").Number(mode.omega);
  json.Key("period_s").Number(mode.period);
  json.Key("shape");
  if (mode.shape) {
    json.NumberArray(*mode.shape);
  } else {
    json.Null();
  }
  WriteModeStart(json, mode, start);
  json.EndObject();
}

std::string CsvCell(std::optional<double> value) {
  return value && std::isfinite(*value) ? ShortestText(*value) : std::string();
}

}  // namespace

void WriteAnalysis(TJsonWriter& json, const TRunAnalysis& a) {
  json.BeginObject();
  json.Key("modes").BeginArray();
  for (std::size_t m = 0; m < 2; ++m) {
    WriteMode(json, a.modes.modes[m], a.modeStarts ? std::optional((*a.modeStarts)[m]) : std::nullopt);
  }
  json.EndArray();
  json.Key("beat_period_s").Number(a.modes.beatPeriod);
  json.Key("stable").Bool(a.stability.stable);
  json.Key("omega_dt_max").Number(a.stability.omegaDtMax);
  json.Key("largest_stable_step_s").Number(a.stability.largestStableStep);
  json.Key("scheme_period_s").NumberArray(a.stability.schemePeriod);
  json.Key("energy_0_J").Number(a.energy.atStart);
  json.Key("energy_J").NumberArray(a.energy.atSample);
  json.Key("energy_drift").Number(a.energy.largestDrift);
  json.Key("exact").BeginObject();
  json.Key("x1").NumberArray(a.exactX1);
  json.Key("x2").NumberArray(a.exactX2);
  json.EndObject();
  json.Key("max_error_m").Number(a.largestDeviation);
  json.EndObject();
}

std::string AnalysisJsonOf(const TRunAnalysis& analysis) {
  TJsonWriter json;
  json.Reserve(8000);
  WriteAnalysis(json, analysis);
  return json.Take();
}

std::string JsonWithAnalysis(const TRunParams& params, const TSimulation& run, const TRunAnalysis& analysis) {
  TJsonWriter json;
  json.Reserve(13000);
  json.BeginObject();
  WriteRunMembers(json, params, run);
  json.Key("analysis");
  WriteAnalysis(json, analysis);
  json.EndObject();
  return json.Take();
}

std::string CsvWithAnalysis(const TRunParams& params, const TSimulation& run, const TRunAnalysis& analysis) {
  std::string out = "n,t_s,x1_m,x2_m,x1_exact_m,x2_exact_m,energy_J\n";
  out.reserve(101 * 128);
  for (int n = 0; n < kSampleCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    out += std::to_string(n);
    out += ',';
    out += ShortestText(SampleTime(n, params.dt));
    out += ',';
    out += ShortestText(run.x1[i]);
    out += ',';
    out += ShortestText(run.x2[i]);
    out += ',' + CsvCell(analysis.exactX1[i]) + ',' + CsvCell(analysis.exactX2[i]) + ',';
    if (i >= 1 && i <= static_cast<std::size_t>(kEnergySampleCount)) out += CsvCell(analysis.energy.atSample[i - 1]);
    out += '\n';
  }
  return out;
}

std::string ReportOf(const TRunParams& params, const TRunAnalysis& analysis) {
  return ReportText(SummaryOf(params, analysis));
}

}  // namespace morvena::output
