/*
 * Hands the arguments and standard streams to RunCommandLine; output that fails by the final flush
 * forces kExitUsage.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const int status = morvena::cli::RunCommandLine(args, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : morvena::cli::kExitUsage;
}
