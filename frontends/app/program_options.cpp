#include "app/program_options.h"

#include <string_view>
#include <vector>

#include "text/escaped_text.h"
#include "run/field_options.h"
#include "output/version_text.h"

namespace morvena {

TProgramRequest RequestOf(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return TProgramRequest::kHelp;
    if (argument == "--version") return TProgramRequest::kVersion;
  }
  return TProgramRequest::kOpenWindow;
}

std::string AnswerTo(TProgramRequest request) {
  switch (request) {
    case TProgramRequest::kHelp:
      return "Usage: morvena [--help | --version | --k N ... --t N | Qt option...]\n"
             "Opens the window: type nine whole numbers (k, l, m1, m2, x1, v1, x2, v2, t) and press\n"
             "Rataj to see two pendulums joined by a spring swing. The drawing surface's context menu\n"
             "(right click, the menu key or Shift+F10) holds the analysis, the motion window, and\n"
             "copying and saving of the picture and the data.\n"
             "\n"
             "  --help     show this help and exit\n"
             "  --version  show the version and exit\n"
             "  --k N, --m1 N, --m2 N, --l N, --x1 N, --v1 N, --x2 N, --v2 N, --t N\n"
             "             start with that field's text, as morvena-cli takes it: morvena --k 25 --x2 -5\n"
             "\n"
             "Qt's options are understood, for example -platform offscreen; any other is refused.\n"
             "morvena-cli makes the same run without a window; morvena-cli --help tells how.\n";
    case TProgramRequest::kVersion:
      // The two programs are one release: the window names itself and the
      // version morvena-cli names, so scripts may ask either.
      return std::string(output::kWindowProgramName) + ' ' + std::string(output::VersionText()) + '\n';
    case TProgramRequest::kOpenWindow:
      break;
  }
  return {};
}

namespace {

std::string QuotedForMessage(std::string_view text) { return "'" + EscapedForMessage(text) + "'"; }

}  // namespace

std::optional<std::string> ArgumentsProblem(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "--version") continue;
    if (argument.starts_with("--")) {
      const std::string_view name = argument.substr(2, argument.find('=') == std::string_view::npos
                                                           ? std::string_view::npos
                                                           : argument.find('=') - 2);
      if (FieldNamed(name)) {
        // "--k 25" takes the next argument as its value, "--k=25" has it.
        if (argument.find('=') == std::string_view::npos) ++i;
        continue;
      }
    }
    if (argument.starts_with("-")) return "unknown option " + QuotedForMessage(argument);
    return "unexpected argument " + QuotedForMessage(argument);
  }
  return std::nullopt;
}

std::variant<TFieldTexts, std::string> StartFieldTexts(int argc, const char* const* argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  TFieldTexts texts = InitialFieldTexts();
  if (std::optional<std::string> problem = ApplyFieldOptions(args, texts, QuotedForMessage)) return *problem;
  return texts;
}

}  // namespace morvena
