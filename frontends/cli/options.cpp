#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

#include "files/file_output.h"
#include "text/escaped_text.h"
#include "run/field_options.h"

namespace morvena::cli {
namespace {

// What an option does with its value, or, for one that takes none, with the
// empty text. Returns the problem with the value, if any.
using TApplyOption = std::optional<TUsageError> (*)(std::string_view name, std::string_view value,
                                                    TCliOptions& options);

// One option of the command line. A new option is one more row of
// kOptionTable and, when it takes a value, one function.
struct TOptionDefinition {
  std::string_view name;  // without the leading "--"
  bool takesValue;
  bool batchHonours;  // --batch reads its runs from standard input and writes JSON lines
  TApplyOption apply;
};

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

// The nine fields are read and their bad values worded as the window's and
// the page's are (run/field_options.h).
std::optional<TUsageError> ApplyField(std::string_view name, std::string_view value, TCliOptions& options) {
  if (const std::optional<std::string> problem = FieldValueProblem(value)) {
    return TUsageError{Dashed(name) + ": " + QuotedForMessage(value) + *problem};
  }
  options.fields[static_cast<std::size_t>(*FieldNamed(name))] = std::string(value);
  return std::nullopt;
}

std::optional<TUsageError> ApplyFormat(std::string_view, std::string_view value, TCliOptions& options) {
  if (value == "csv") {
    options.format = TOutputFormat::Csv;
  } else if (value == "json") {
    options.format = TOutputFormat::Json;
  } else {
    return TUsageError{"--format: " + QuotedForMessage(value) + " is neither csv nor json"};
  }
  options.formatGiven = true;
  return std::nullopt;
}

// --png FILE, --svg FILE and --ppm FILE.
std::optional<TUsageError> ApplyPicture(std::string_view name, std::string_view value, TCliOptions& options) {
  if (value.empty()) return TUsageError{Dashed(name) + " needs a file name"};
  (name == "png" ? options.pngPath : name == "svg" ? options.svgPath : options.ppmPath) = std::string(value);
  return std::nullopt;
}

// "W" or "H" of --size: a plain decimal number from 1 to kMaxSurfaceSide.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.starts_with('+')) return std::nullopt;
  if (value < 1 || value > kMaxSurfaceSide) return std::nullopt;
  return value;
}

std::optional<TUsageError> ApplySize(std::string_view, std::string_view text, TCliOptions& options) {
  const std::size_t cross = text.find('x');
  const std::optional<int> width = cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(0, cross));
  const std::optional<int> height =
      cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(cross + 1));
  if (!width || !height) {
    return TUsageError{"--size: " + QuotedForMessage(text) + " is not WIDTHxHEIGHT with each side from 1 to " +
                       std::to_string(kMaxSurfaceSide)};
  }
  options.width = *width;
  options.height = *height;
  return std::nullopt;
}

std::optional<TUsageError> ApplyBatch(std::string_view, std::string_view, TCliOptions& options) {
  options.batch = true;
  return std::nullopt;
}

std::optional<TUsageError> ApplyHelp(std::string_view, std::string_view, TCliOptions& options) {
  options.help = true;
  return std::nullopt;
}

std::optional<TUsageError> ApplyVersion(std::string_view, std::string_view, TCliOptions& options) {
  options.version = true;
  return std::nullopt;
}

// --analysis, --report and --exact.
std::optional<TUsageError> ApplyAnalysisFlag(std::string_view name, std::string_view, TCliOptions& options) {
  (name == "analysis" ? options.analysis : name == "report" ? options.report : options.exact) = true;
  return std::nullopt;
}

constexpr std::array kOptionTable{
    TOptionDefinition{"k", true, false, ApplyField},         TOptionDefinition{"m1", true, false, ApplyField},
    TOptionDefinition{"m2", true, false, ApplyField},        TOptionDefinition{"l", true, false, ApplyField},
    TOptionDefinition{"x1", true, false, ApplyField},        TOptionDefinition{"v1", true, false, ApplyField},
    TOptionDefinition{"x2", true, false, ApplyField},        TOptionDefinition{"v2", true, false, ApplyField},
    TOptionDefinition{"t", true, false, ApplyField},         TOptionDefinition{"format", true, false, ApplyFormat},
    TOptionDefinition{"png", true, false, ApplyPicture},     TOptionDefinition{"svg", true, false, ApplyPicture},
    TOptionDefinition{"ppm", true, false, ApplyPicture},     TOptionDefinition{"size", true, false, ApplySize},
    TOptionDefinition{"batch", false, true, ApplyBatch},     TOptionDefinition{"help", false, true, ApplyHelp},
    TOptionDefinition{"version", false, true, ApplyVersion},
    TOptionDefinition{"analysis", false, true, ApplyAnalysisFlag},
    TOptionDefinition{"report", false, false, ApplyAnalysisFlag},
    TOptionDefinition{"exact", false, false, ApplyAnalysisFlag},
};

const TOptionDefinition* FindOption(std::string_view name) {
  for (const TOptionDefinition& option : kOptionTable) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A picture written to standard output is all that is written there.
std::optional<TUsageError> CheckStandardOutputUse(const TCliOptions& options) {
  std::vector<std::string_view> toStandardOutput;
  for (const TPictureRequest& picture : PictureRequests(options)) {
    if (picture.path == kStandardOutputPath) toStandardOutput.push_back(picture.option);
  }
  if (toStandardOutput.size() > 1) {
    return TUsageError{Dashed(toStandardOutput[0]) + " and " + Dashed(toStandardOutput[1]) +
                       " cannot both write to standard output"};
  }
  if (!toStandardOutput.empty() && (options.formatGiven || options.report)) {
    return TUsageError{Dashed(toStandardOutput[0]) + " writes to standard output and cannot print " +
                       (options.report ? "--report" : "--format") + " there too"};
  }
  return std::nullopt;
}

std::optional<TUsageError> CheckAnalysisFlags(const TCliOptions& options) {
  if (options.report && options.formatGiven) {
    return TUsageError{"--report prints text and cannot be combined with --format"};
  }
  if (options.exact && PictureRequests(options).empty()) {
    return TUsageError{"--exact draws into the picture of --png, --svg or --ppm"};
  }
  return std::nullopt;
}

}  // namespace

std::vector<TPictureRequest> PictureRequests(const TCliOptions& options) {
  std::vector<TPictureRequest> pictures;
  if (options.pngPath) pictures.push_back({"png", *options.pngPath});
  if (options.svgPath) pictures.push_back({"svg", *options.svgPath});
  if (options.ppmPath) pictures.push_back({"ppm", *options.ppmPath});
  return pictures;
}

std::string QuotedForMessage(std::string_view text) { return "'" + EscapedForMessage(text) + "'"; }

std::variant<TCliOptions, TUsageError> ParseOptions(const std::vector<std::string_view>& args) {
  TCliOptions options;
  std::vector<std::string_view> notForBatch;
  std::vector<const TOptionDefinition*> given;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i] == "-h" && !optionsEnded ? std::string_view("--help") : args[i];
    // "--" ends the options, as everywhere: what follows is no option even
    // when it looks like one, and this program takes nothing else.
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !arg.starts_with("--")) return TUsageError{"unexpected argument " + QuotedForMessage(arg)};

    std::string_view name = arg.substr(2);
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const TOptionDefinition* option = FindOption(name);
    if (option == nullptr) return TUsageError{"unknown option " + QuotedForMessage(Dashed(name))};
    // The second of two values would silently win, and a file the user named
    // would never be written: an option is given once.
    if (std::find(given.begin(), given.end(), option) != given.end()) {
      return TUsageError{Dashed(name) + " is given more than once"};
    }
    given.push_back(option);
    if (!option->takesValue && value) return TUsageError{Dashed(name) + " takes no value"};
    if (option->takesValue && !value) {
      // "--k --m1 5" is a forgotten value, not a value of "--m1".
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        return TUsageError{Dashed(name) + " needs a value"};
      }
      value = args[++i];
    }
    if (std::optional<TUsageError> error = option->apply(name, value.value_or(""), options)) return *error;
    // --batch writes JSON whatever it is asked; "--format json" asks just that.
    const bool honouredByBatch = option->batchHonours || (name == "format" && *value == "json");
    if (!honouredByBatch) notForBatch.push_back(option->name);
  }
  if (options.batch && !notForBatch.empty()) {
    return TUsageError{"--batch reads its runs from standard input and writes JSON lines; it cannot take " +
                       Dashed(notForBatch.front())};
  }
  if (std::optional<TUsageError> error = CheckStandardOutputUse(options)) return *error;
  if (std::optional<TUsageError> error = CheckAnalysisFlags(options)) return *error;
  return options;
}

std::string_view UsageText() {
  return R"(Usage: morvena-cli [OPTION]...
Simulates two pendulums of common length joined by a spring, like the morvena
window, and prints both displacements for 100 time steps.

Run parameters, whole numbers in the window's units (default in brackets):
  --k N      spring constant, N/m [10]
  --m1 N     mass of the first pendulum, g [1000]
  --m2 N     mass of the second pendulum, g [1000]
  --l N      common length, cm [100]
  --x1 N     start displacement of the first pendulum, cm [5]
  --v1 N     start velocity of the first pendulum, cm/s [0]
  --x2 N     start displacement of the second pendulum, cm [0]
  --v2 N     start velocity of the second pendulum, cm/s [0]
  --t N      time step, ms [100]
A value is written "--k 10" or "--k=10" and may be negative or hexadecimal
("$1F", "0x1F"); it must fit in 32 bits. Each option is given at most once;
"--" ends the options.

)"
#ifdef __EMSCRIPTEN__
R"(Output:
  --format csv|json  CSV rows n,t_s,x1_m,x2_m (default), or one JSON object
                     with the parameters in SI units, T, the T text, the
                     coefficients and both series
  --svg FILE         draw the plot the window shows and write it as an SVG
                     vector picture (prints nothing else unless --format is
                     given). FILE is a regular file, replaced whole or not
                     at all, or "-" for standard output; under node this
                     build refuses pipes, devices and descriptors' names
                     (/dev/stdout), which it cannot write as promised. When
                     the drawing faults after the model completed, the data
                     asked with --format is still printed, then the fault;
                     no picture is written
  --ppm FILE         the same plot's pixels, uncompressed, as a binary PPM
                     (P6) image. --svg and --ppm may be given together, not
                     to one file or stream, and are written all or none. A
                     FILE of "-" is standard output, and nothing else is
                     printed there
)"
#else
R"(Output:
  --format csv|json  CSV rows n,t_s,x1_m,x2_m (default), or one JSON object
                     with the parameters in SI units, T, the T text, the
                     coefficients and both series
  --png FILE         draw the plot the window shows and write it as PNG
                     (prints nothing else unless --format is given); FILE "-"
                     is standard output. A link is followed, a pipe or
                     terminal written straight, an existing file replaced
                     whole or not at all. When the drawing faults after the
                     model completed, the data asked with --format is still
                     printed, then the fault; no picture is written
  --svg FILE         the same plot as an SVG vector picture
  --ppm FILE         the same pixels as --png, uncompressed, as a binary
                     PPM (P6) image. --png, --svg and --ppm may be given
                     together, not to one file or stream, and are written
                     all or none. A FILE of "-" is standard output, and
                     nothing else is printed there
)"
#endif
R"(  --size WxH         size of the pictures in pixels [400x400]
  --batch            read runs from standard input, one a line of at most
                     4096 bytes: nine whole numbers k m1 m2 l x1 v1 x2 v2 t
                     separated by blanks; write one JSON object a line, an
                     {"error":"line N: ..."} object for a line that faults or
                     is malformed. Takes no other option but --format json

Analysis of the run:
  --analysis         add an "analysis" object (normal modes, beat period,
                     stability of the step, energy, exact solution) to the
                     JSON output and to each --batch line, and the columns
                     x1_exact_m,x2_exact_m,energy_J to the CSV output
  --report           print the analysis as readable text with units
                     instead of the series
  --exact            draw the exact solution under the traces in the
                     pictures
  --help             show this text
  --version          show the version

Exit status:
  0  success
  1  the run (or its drawing) ended with a floating-point fault
  2  a usage error; a file that cannot be written; a batch with a malformed
     line; a failed read of standard input or write of standard output;
     out of memory; any other error
)";
}

}  // namespace morvena::cli
