#pragma once
// morvena-cli: the window's run without the window. Reads the nine run
// parameters from options, runs the model, and prints the results, draws the
// plot into a PNG file, or runs a whole batch from standard input.

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "output/version_text.h"

namespace morvena::cli {

inline constexpr std::string_view kProgramName = output::kCliProgramName;

// Exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFault = 1;  // the run ended with a floating-point fault
inline constexpr int kExitUsage = 2;  // bad command line, unwritable file, malformed batch line,
                                      // failed standard stream, out of memory, any other error

// `args` are the arguments after the program name. Every failure becomes one
// line on `err` and a status; nothing is thrown. A failed read or write of
// `in` or `out` is one when their buffers throw TStreamError
// (descriptor_streams.h) or `out` goes bad; a write to a pipe whose reader
// has gone (EPIPE) ends the program quietly with kExitUsage.
int RunCommandLine(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace morvena::cli
