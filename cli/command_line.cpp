#include "cli/command_line.h"

#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas/png_writer.h"
#include "canvas/svg_canvas.h"
#include "cli/batch.h"
#include "cli/options.h"
#include "cli/run_output.h"
#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

// Draws the run on a fresh white surface, exactly as the window's surface
// shows it after the same run from start-up.
template <typename TSurface>
TSurface DrawnRun(const TCliOptions& options, const TRunResult& run) {
  TSurface canvas(options.width, options.height);
  Unit2 plot([&canvas] { return TSurfaceSize{canvas.Width(), canvas.Height()}; });
  DrawRun(run, plot, canvas);
  return canvas;
}

struct TPicture {
  std::string path;
  std::string bytes;
  std::string_view kind;
};

// "-" is standard output; any other path a file written whole or not at all.
void WriteOutput(const TPicture& picture, std::ostream& out) {
  if (picture.path == kStandardOutputPath) {
    out.write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
  } else {
    WriteFileAtomically(picture.path, picture.bytes, picture.kind);
  }
}

// Every picture is drawn before any is written, so a run that faults while
// drawing writes none.
void WritePictures(const TCliOptions& options, const TRunResult& run, std::ostream& out) {
  std::vector<TPicture> pictures;
  if (options.pngPath) {
    pictures.push_back({*options.pngPath, EncodePng(DrawnRun<TImageCanvas>(options, run)), "PNG"});
  }
  if (options.svgPath) {
    pictures.push_back({*options.svgPath, DrawnRun<TSvgCanvas>(options, run).Document(), "SVG"});
  }
  for (const TPicture& picture : pictures) WriteOutput(picture, out);
}

int RunOnce(const TCliOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const TRunResult run = ComputeRun(options.fields);
    const bool drawsPictures = options.pngPath || options.svgPath;
    if (drawsPictures) WritePictures(options, run, out);
    if (!drawsPictures || options.formatGiven) {
      out << (options.format == TOutputFormat::Json ? JsonOf(run.params, run.simulation) + "\n"
                                                     : CsvOf(run.params, run.simulation));
    }
  } catch (const TFloatingPointFault& fault) {
    err << kProgramName << ": " << ReportedMessage(fault.what()) << '\n';
    return kExitFault;
  } catch (const TFileWriteError& error) {
    err << kProgramName << ": " << error.what() << '\n';
    return kExitUsage;
  }
  return kExitSuccess;
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const auto parsed = ParseOptions(args);
  if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
    err << kProgramName << ": " << usage->message << " (see " << kProgramName << " --help)\n";
    return kExitUsage;
  }
  const TCliOptions& options = std::get<TCliOptions>(parsed);
  if (options.help) {
    out << UsageText();
    return kExitSuccess;
  }
  if (options.batch) return RunBatch(in, out);
  return RunOnce(options, out, err);
}

}  // namespace morvena::cli
