// Many of morvena-cli's command lines run in one process, for holding another
// build's morvena-cli to this machine's over hundreds of runs
// (scripts/lib/fixed_runs.sh): under node or qemu, starting a program takes
// longer than the run itself. Each line of LIST is tab-separated:
//
//   STDOUT_FILE  STDERR_FILE  STATUS_FILE  ARGUMENT...
//
// and runs what `morvena-cli ARGUMENT... <&- >STDOUT_FILE 2>STDERR_FILE;
// echo $? >STATUS_FILE` would, with an empty standard input.
//
// Usage: morvena_command_lines LIST

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace {

std::vector<std::string> FieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: morvena_command_lines LIST\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "morvena_command_lines: cannot read " << argv[1] << "\n";
    return 2;
  }
  int number = 0;
  for (std::string line; std::getline(list, line);) {
    ++number;
    const std::vector<std::string> fields = FieldsOf(line);
    if (fields.size() < 3) {
      std::cerr << "morvena_command_lines: line " << number << " names no files to write\n";
      return 2;
    }
    std::ofstream out(fields[0], std::ios::binary);
    std::ofstream err(fields[1], std::ios::binary);
    out.exceptions(std::ios::badbit);
    std::istringstream in;
    const std::vector<std::string_view> args(fields.begin() + 3, fields.end());
    const int status = morvena::cli::RunCommandLine(args, in, out, err);
    out.close();
    err.close();
    std::ofstream(fields[2], std::ios::binary) << status << '\n';
    if (!out || !err) {
      std::cerr << "morvena_command_lines: cannot write the output of line " << number << "\n";
      return 2;
    }
  }
  return 0;
}
