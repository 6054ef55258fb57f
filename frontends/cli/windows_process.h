#pragma once
// What morvena-cli does first on Windows, so that it behaves as on Linux.

#include <string>
#include <vector>

namespace morvena::cli {

// Puts standard input, output and error in binary mode, so that a PNG on
// standard output is not mangled and every line ends in "\n" as on Linux
// (the batch reads "\r\n" as well); and returns the arguments after the
// program's name from the wide-character command line, in UTF-8, so that
// a file name outside the ANSI code page (Greek, Chinese) survives.
std::vector<std::string> PrepareWindowsProcess();

}  // namespace morvena::cli
