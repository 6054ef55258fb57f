#pragma once
// morvena-cli run in this process, as the tests call it: arguments and
// standard input in, exit status and both output streams out.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace morvena::testing {

struct TOutcome {
  int status = -1;
  std::string out;
  std::string err;
};

inline TOutcome RunCli(std::vector<std::string_view> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  TOutcome outcome;
  outcome.status = cli::RunCommandLine(args, in, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace morvena::testing
