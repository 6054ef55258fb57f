#pragma once
// morvena-cli: the window's run without the window. Reads the nine run
// parameters from options, runs the model, and prints the results, draws the
// plot into a PNG file, or runs a whole batch from standard input.

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

namespace morvena::cli {

inline constexpr std::string_view kProgramName = "morvena-cli";

// Exit statuses.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFault = 1;  // the run ended with a floating-point fault
inline constexpr int kExitUsage = 2;  // bad command line, unwritable file, malformed batch line

// `args` are the arguments after the program name.
int RunCommandLine(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace morvena::cli
