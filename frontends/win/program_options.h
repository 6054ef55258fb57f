#pragma once
// What morvena.exe takes on its command line, read before any window opens:
//
//   --help      a short usage
//   --version   "morvena" and the version, the one morvena-cli --version names
//   --k N ... --t N
//               the nine fields' texts at start, as morvena-cli takes them
//               (run/field_options.h): "morvena.exe --k 25 --x2 -5"
//
// Anything else is a mistake, said in one line.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/run_params_reader.h"

namespace morvena::win {

// What the program is asked to do.
struct TOpenWindow {
  TFieldTexts fields;
};
struct TAnswer {
  std::string text;  // --help or --version: the text to show, lines ending in '\n'
};
struct TUsageError {
  std::string message;  // "--k: 'abc' is not a whole number (see morvena --help)"
};
using TProgramRequest = std::variant<TOpenWindow, TAnswer, TUsageError>;

// The request of the arguments after the program's name, in UTF-8. The first
// of --help and --version wins; otherwise every argument must set a field.
TProgramRequest RequestOf(const std::vector<std::string_view>& args);

// The arguments after the program's name, from the wide-character command
// line, in UTF-8.
std::vector<std::string> ProgramArguments();

// The status of a program ended by a usage error, as morvena-cli's.
inline constexpr int kUsageStatus = 2;

}  // namespace morvena::win
