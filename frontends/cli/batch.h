#pragma once
// Many runs in one process: one run a line of standard input, one JSON object
// a line of standard output.

#include <cstddef>
#include <istream>
#include <ostream>

namespace morvena::cli {

// The longest batch line read, in bytes, line break not counted. Nine whole
// numbers take at most a few hundred; a longer line is skipped unread, so a
// runaway input cannot fill the memory.
inline constexpr std::size_t kMaxBatchLineBytes = 4096;

// Each non-blank line holds nine whole numbers separated by blanks, in the
// window's reading order k m1 m2 l x1 v1 x2 v2 t. A completed run writes its
// JSON object; a run that faults writes {"error":"line N: <message>."} and a
// line that is not nine whole numbers (or is longer than kMaxBatchLineBytes)
// {"error":"line N: <what is wrong>."}, both with the window's full-stop
// rule and valid JSON whatever bytes the line held. Both let the batch go on.
// Each output line is flushed as it is written.
//
// With `withAnalysis` each run's object ends with its "analysis" member
// (output/analysis_output.h).
//
// A UTF-8 byte-order mark before the first line, which some editors write,
// is read past.
//
// A failed read of `in` (TStreamError from its buffer) or a failed write
// ends the batch at once: the exception propagates, or the batch stops when
// `out` goes bad. Returns the exit status: 2 when any line was malformed,
// after one line on `err` that says how many, else 0.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, bool withAnalysis = false);

}  // namespace morvena::cli
