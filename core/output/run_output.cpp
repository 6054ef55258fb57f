#include "output/run_output.h"

#include <cstddef>

#include "model/extended.h"
#include "plot/result_drawing.h"

namespace morvena::output {

double SampleTime(int n, double dt) { return Store(Extended(n) * Extended(dt)); }

std::string CsvOf(const TRunParams& params, const TSimulation& run) {
  std::string out = "n,t_s,x1_m,x2_m\n";
  out.reserve(101 * 64);
  for (int n = 0; n < kSampleCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    out += std::to_string(n);
    out += ',';
    out += ShortestText(SampleTime(n, params.dt));
    out += ',';
    out += ShortestText(run.x1[i]);
    out += ',';
    out += ShortestText(run.x2[i]);
    out += '\n';
  }
  return out;
}

void WriteRunMembers(TJsonWriter& json, const TRunParams& params, const TSimulation& run) {
  json.Key("params").BeginObject();
  json.Key("k").Integer(params.k);
  json.Key("l").Number(params.l);
  json.Key("m1").Number(params.m1);
  json.Key("m2").Number(params.m2);
  json.Key("x1_0").Number(params.x1_0);
  json.Key("x2_0").Number(params.x2_0);
  json.Key("v1").Number(params.v1);
  json.Key("v2").Number(params.v2);
  json.Key("dt").Number(params.dt);
  json.EndObject();
  json.Key("T").Number(run.T);
  json.Key("t_text").String(FormatTText(run.T));
  json.Key("coefficients").BeginObject();
  json.Key("a11").Number(run.coupling.a11);
  json.Key("a12").Number(run.coupling.a12);
  json.Key("a21").Number(run.coupling.a21);
  json.Key("a22").Number(run.coupling.a22);
  json.EndObject();
  json.Key("x1").NumberArray(run.x1);
  json.Key("x2").NumberArray(run.x2);
}

std::string JsonOf(const TRunParams& params, const TSimulation& run) {
  TJsonWriter json;
  json.Reserve(5000);
  json.BeginObject();
  WriteRunMembers(json, params, run);
  json.EndObject();
  return json.Take();
}

std::string JsonError(std::string_view message) {
  TJsonWriter json;
  json.BeginObject().Key("error").String(message).EndObject();
  return json.Take();
}

}  // namespace morvena::output
