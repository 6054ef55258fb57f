#pragma once
// The window program's own command-line options, answered before any window
// or display is asked for. Every other argument is left to Qt.
//
//   --help      a short usage on standard output
//   --version   "morvena" and the version, the one morvena-cli --version names

#include <string>

namespace morvena {

enum class TProgramRequest { kOpenWindow, kHelp, kVersion };

// The first of --help and --version among the arguments after the program's
// name; kOpenWindow when neither is there.
TProgramRequest RequestOf(int argc, const char* const* argv);

// What the program prints for the request; empty for kOpenWindow.
std::string AnswerTo(TProgramRequest request);

}  // namespace morvena
