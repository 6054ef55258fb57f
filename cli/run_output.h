#pragma once
// The text forms of a run's results. Every double is written as the shortest
// text that reads back to the same double.

#include <string>

#include "model/pendulum.h"
#include "model/run_params.h"

namespace morvena::cli {

std::string ShortestText(double value);

// The header "n,t_s,x1_m,x2_m" and 101 rows, each line ending in "\n".
std::string CsvOf(const TRunParams& params, const TSimulation& run);

// One JSON object on one line, without a line break: params, T, t_text,
// coefficients, x1, x2.
std::string JsonOf(const TRunParams& params, const TSimulation& run);

// {"error":"<message>"}
std::string JsonError(std::string_view message);

}  // namespace morvena::cli
