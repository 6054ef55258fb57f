#pragma once
// The forms of a run's analysis: the "analysis" object of the JSON output,
// the three extra CSV columns, and the readable report. A figure that does
// not exist, or is not a finite double, is JSON null and an empty CSV cell,
// so the output is always valid.

#include <string>

#include "analysis/run_analysis.h"
#include "model/pendulum.h"
#include "model/run_params.h"
#include "output/json_writer.h"

namespace morvena::output {

// {"modes":[...],"beat_period_s":...,...,"max_error_m":...} on one line.
std::string AnalysisJsonOf(const TRunAnalysis& analysis);

// The analysis object as the next value in `json`.
void WriteAnalysis(TJsonWriter& json, const TRunAnalysis& analysis);

// A run's JSON object (JsonOf) with "analysis" as its last member.
std::string JsonWithAnalysis(const TRunParams& params, const TSimulation& run, const TRunAnalysis& analysis);

// CsvOf's rows with x1_exact_m,x2_exact_m,energy_J after x2_m; the energy is
// empty at n = 0 and n = 100.
std::string CsvWithAnalysis(const TRunParams& params, const TSimulation& run, const TRunAnalysis& analysis);

// The readable report: the figures with their units and the plain sentences
// for the special cases.
std::string ReportOf(const TRunParams& params, const TRunAnalysis& analysis);

}  // namespace morvena::output
