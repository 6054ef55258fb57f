#pragma once
// The text forms of a run's results, for both front ends. Every double is
// written as the shortest text that reads back to the same double.

#include <string>
#include <string_view>

#include "model/pendulum.h"
#include "model/run_params.h"
#include "output/json_writer.h"

namespace morvena::output {

// The header "n,t_s,x1_m,x2_m" and 101 rows, each line ending in "\n".
std::string CsvOf(const TRunParams& params, const TSimulation& run);

// One JSON object on one line, without a line break: params, T, t_text,
// coefficients, x1, x2.
std::string JsonOf(const TRunParams& params, const TSimulation& run);

// JsonOf's members, written into the object open in `json`, so that a caller
// may add members of its own after them.
void WriteRunMembers(TJsonWriter& json, const TRunParams& params, const TSimulation& run);

// {"error":"<message>"}
std::string JsonError(std::string_view message);

// The time of sample n, n * dt, rounded once, as the CSV's t_s column has it.
double SampleTime(int n, double dt);

}  // namespace morvena::output
