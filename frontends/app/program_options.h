#pragma once
// The window program's own command-line options, answered before any window
// or display is asked for. Every other argument is left to Qt, and what Qt
// does not take either is refused.
//
//   --help      a short usage on standard output
//   --version   "morvena" and the version, the one morvena-cli --version names
//   --k N ... --t N
//               the nine fields' texts at start, as morvena-cli takes them
//               (run/field_options.h): "morvena --k 25 --x2 -5"

#include <optional>
#include <string>
#include <variant>

#include "run/run_params_reader.h"

namespace morvena {

enum class TProgramRequest { kOpenWindow, kHelp, kVersion };

// The first of --help and --version among the arguments after the program's
// name; kOpenWindow when neither is there.
TProgramRequest RequestOf(int argc, const char* const* argv);

// What the program prints for the request; empty for kOpenWindow.
std::string AnswerTo(TProgramRequest request);

// The texts the fields start with: the initial ones, with those given as
// options. A bad value is the one-line message, "--k: 'abc' is not a whole
// number", with the value escaped as morvena-cli escapes it; every argument
// that names no field is Qt's.
std::variant<TFieldTexts, std::string> StartFieldTexts(int argc, const char* const* argv);

// The arguments left once Qt has taken its own (QApplication removes them)
// hold only ours; the first that is not is refused in one line: "unknown
// option '--kk'", "unknown option '-k'", "unexpected argument 'abc'". None
// where every one is ours.
std::optional<std::string> ArgumentsProblem(int argc, const char* const* argv);

}  // namespace morvena
