#pragma once
// Many runs in one process: one run a line of standard input, one JSON object
// a line of standard output.

#include <istream>
#include <ostream>

namespace morvena::cli {

// Each non-blank line holds nine whole numbers separated by blanks, in the
// window's reading order k m1 m2 l x1 v1 x2 v2 t. A run that faults writes
// {"error":"<message>"}; a line that is not nine whole numbers writes
// {"error":"line N: <what is wrong>"}. Both let the batch go on.
// With `withAnalysis` each run's object ends with its "analysis" member
// (cli/analysis_output.h). Returns the exit status: 2 when any line was
// malformed, else 0.
int RunBatch(std::istream& in, std::ostream& out, bool withAnalysis = false);

}  // namespace morvena::cli
