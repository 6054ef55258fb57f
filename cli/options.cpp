#include "cli/options.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "input/whole_number.h"

namespace morvena::cli {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<TField> FieldOfOption(std::string_view name) {
  for (int i = 0; i < kFieldCount; ++i) {
    const auto field = static_cast<TField>(i);
    if (name == FieldName(field)) return field;
  }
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

std::optional<TUsageError> ParseSize(std::string_view text, TCliOptions& options) {
  const std::size_t cross = text.find('x');
  const std::optional<int> width = cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(0, cross));
  const std::optional<int> height =
      cross == std::string_view::npos ? std::nullopt : ParseSide(text.substr(cross + 1));
  if (!width || !height) {
    return TUsageError{"--size: " + Quoted(text) + " is not WIDTHxHEIGHT with each side from 1 to " +
                       std::to_string(kMaxSurfaceSide)};
  }
  options.width = *width;
  options.height = *height;
  return std::nullopt;
}

bool* AnalysisFlag(std::string_view arg, TCliOptions& options) {
  if (arg == "--analysis") return &options.analysis;
  if (arg == "--report") return &options.report;
  if (arg == "--exact") return &options.exact;
  return nullptr;
}

std::optional<TUsageError> CheckAnalysisFlags(const TCliOptions& options) {
  if (options.report && (options.batch || options.formatGiven)) {
    return TUsageError{"--report prints text and cannot be combined with --batch or --format"};
  }
  if (options.exact && !options.pngPath) return TUsageError{"--exact draws into the picture of --png"};
  return std::nullopt;
}

}  // namespace

std::variant<TCliOptions, TUsageError> ParseOptions(const std::vector<std::string_view>& args) {
  TCliOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--batch") {
      options.batch = true;
      continue;
    }
    if (bool* flag = AnalysisFlag(arg, options)) {
      *flag = true;
      continue;
    }
    if (!arg.starts_with("--")) return TUsageError{"unexpected argument " + Quoted(arg)};

    std::string_view name = arg.substr(2);
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const std::optional<TField> field = FieldOfOption(name);
    const bool takesValue = field || name == "format" || name == "png" || name == "size";
    if (!takesValue) return TUsageError{"unknown option " + Quoted("--" + std::string(name))};
    if (!value) {
      // "--k --m1 5" is a forgotten value, not a value of "--m1".
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        return TUsageError{"--" + std::string(name) + " needs a value"};
      }
      value = args[++i];
    }

    if (field) {
      if (!ParseWholeNumber(*value)) {
        return TUsageError{"--" + std::string(name) + ": " + Quoted(*value) + " is not a whole number"};
      }
      options.fields[static_cast<std::size_t>(*field)] = std::string(*value);
    } else if (name == "format") {
      if (*value == "csv") {
        options.format = TOutputFormat::Csv;
      } else if (*value == "json") {
        options.format = TOutputFormat::Json;
      } else {
        return TUsageError{"--format: " + Quoted(*value) + " is neither csv nor json"};
      }
      options.formatGiven = true;
    } else if (name == "png") {
      if (value->empty()) return TUsageError{"--png needs a file name"};
      options.pngPath = std::string(*value);
    } else if (std::optional<TUsageError> error = ParseSize(*value, options)) {
      return *error;
    }
  }
  if (options.batch && options.pngPath) return TUsageError{"--batch writes JSON lines and cannot write --png"};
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
("$1F", "0x1F").

Output:
  --format csv|json  CSV rows n,t_s,x1_m,x2_m (default), or one JSON object
                     with the parameters in SI units, T, the T text, the
                     coefficients and both series
  --png FILE         draw the plot the window shows and write it as PNG
                     (prints nothing else unless --format is given)
  --size WxH         size of the --png picture in pixels [400x400]
  --batch            read runs from standard input, one a line: nine whole
                     numbers k m1 m2 l x1 v1 x2 v2 t separated by blanks;
                     write one JSON object a line

Analysis of the run:
  --analysis         add an "analysis" object (normal modes, beat period,
                     stability of the step, energy, exact solution) to the
                     JSON output and to each --batch line, and the columns
                     x1_exact_m,x2_exact_m,energy_J to the CSV output
  --report           print the analysis as readable text with units
                     instead of the series
  --exact            draw the exact solution under the traces in --png
  --help             show this text

Exit status: 0 on success; 1 when the run ends with a floating-point fault;
2 for a usage error, an unwritable file, or a batch with a malformed line.
)";
}

}  // namespace morvena::cli
