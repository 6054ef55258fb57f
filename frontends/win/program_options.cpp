/*
 * Turns the command line into one of three requests: a window with its field texts, an answer to
 * show, or a usage error. ProgramArguments fetches the arguments as UTF-8 and RequestOf decides
 * between the three; neither shows nor prints anything, which is left to the caller. RequestOf
 * reads views, so the strings behind them must live until it returns.
 */
#include "win/program_options.h"

#include "win/windows_api.h"
#include <shellapi.h>

#include "text/escaped_text.h"
#include "output/version_text.h"
#include "run/field_options.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

std::string QuotedForMessage(std::string_view text) { return "'" + EscapedForMessage(text) + "'"; }

std::string Help() {
  return "Usage: morvena [--help | --version | --k N ... --t N]\n"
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
         "morvena-cli makes the same run without a window; morvena-cli --help tells how.\n";
}

std::string Version() {
  // The two programs are one release: the window names itself and the
  // version morvena-cli names.
  return std::string(output::kWindowProgramName) + ' ' + std::string(output::VersionText()) + '\n';
}

TUsageError UsageError(const std::string& problem) {
  return {problem + " (see " + std::string(output::kWindowProgramName) + " --help)"};
}

}  // namespace

TProgramRequest RequestOf(const std::vector<std::string_view>& args) {
  // This pass runs before any field is read, so a mistake elsewhere doesn't hide the answer: "--k
  // abc --help" gives the help.
  for (const std::string_view argument : args) {
    if (argument == "--help") return TAnswer{Help()};
    if (argument == "--version") return TAnswer{Version()};
  }
  TFieldTexts texts = InitialFieldTexts();
  if (const std::optional<std::string> problem = ApplyFieldOptions(args, texts, QuotedForMessage)) {
    return UsageError(*problem);
  }
  // The field options leave alone what is no field's; here nothing else
  // may take it.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    // "--k=25" gives "--k"; without a '=' find returns npos and the whole argument is the name.
    const std::string_view name = argument.substr(0, argument.find('='));
    if (name.starts_with("--") && FieldNamed(name.substr(2))) {
      // "--k 25" is two arguments, so the index steps over the 25; "--k=25" carries its value and
      // needs no step.
      if (argument.find('=') == std::string_view::npos) ++i;  // its value
      continue;
    }
    return UsageError("unexpected argument " + QuotedForMessage(argument));
  }
  return TOpenWindow{texts};
}

std::vector<std::string> ProgramArguments() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  // Index 0 is the program's name. Where the command line can't be split the pointer is null and
  // the list stays empty, and LocalFree accepts the null.
  for (int i = 1; arguments != nullptr && i < count; ++i) utf8.push_back(Utf8Of(arguments[i]));
  ::LocalFree(arguments);
  return utf8;
}

}  // namespace morvena::win
