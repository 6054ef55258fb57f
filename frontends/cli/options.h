#pragma once
// What the user asked morvena-cli for on its command line.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/run_params_reader.h"

namespace morvena::cli {

enum class TOutputFormat { Csv, Json };

struct TCliOptions {
  // The nine field texts, the window's initial texts where no option gives one.
  TFieldTexts fields = InitialFieldTexts();
  TOutputFormat format = TOutputFormat::Csv;
  bool formatGiven = false;
  bool batch = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> pngPath;
  std::optional<std::string> svgPath;
  // The picture's pixels uncompressed (canvas/pixel_map.h): what a build
  // without a PNG encoder writes, and what any image tool reads.
  std::optional<std::string> ppmPath;
  // Analysis of the run (analysis/run_analysis.h): --analysis adds it to the
  // JSON and CSV output, --report prints it as text, --exact draws the exact
  // solution into the --png picture.
  bool analysis = false;
  bool report = false;
  bool exact = false;
  int width = 400;
  int height = 400;
};

// One picture asked for: the option that asked ("png", "svg", "ppm") and
// where it goes.
struct TPictureRequest {
  std::string_view option;
  std::string path;
};

// The pictures asked for, in the order they are written: PNG, SVG, PPM.
std::vector<TPictureRequest> PictureRequests(const TCliOptions& options);

// A command line that cannot be carried out, in one line that names the
// problem.
struct TUsageError {
  std::string message;
};

// The largest surface --size accepts in either direction.
inline constexpr int kMaxSurfaceSide = 10000;

// Options take their value as "--k 10" or "--k=10"; a value may begin with a
// minus sign ("--x1 -5"). Field values are whole numbers read like the
// window's fields; a text that is none is an error, never a silent 0. An
// option without a value given one ("--help=1") is an error, and so are an
// option given twice ("-h" and "--help" are one) and an option that --batch
// does not honour given with --batch. "--" ends the options; the program
// takes no other arguments, so anything after it is an error too.
std::variant<TCliOptions, TUsageError> ParseOptions(const std::vector<std::string_view>& args);

std::string_view UsageText();

// A text as a usage message echoes it: in single quotes, with each control
// character written as an escape ("\n", "\x1b"), so the message stays one
// line and the terminal shows what was typed.
std::string QuotedForMessage(std::string_view text);

}  // namespace morvena::cli
