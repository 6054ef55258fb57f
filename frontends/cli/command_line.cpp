#include "cli/command_line.h"

#include <cerrno>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "analysis/run_analysis.h"
#include "canvas/image_canvas.h"
#include "canvas/pixel_map.h"
#include "canvas/svg_canvas.h"
#include "cli/batch.h"
#include "cli/descriptor_streams.h"
#include "cli/options.h"
#include "cli/picture_destinations.h"
#include "files/error_text.h"
#include "files/file_output.h"
#include "files/output_set.h"
#include "files/path_name.h"
#include "model/fault.h"
#include "output/analysis_output.h"
#include "output/run_output.h"
#include "output/version_text.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"
#ifdef MORVENA_CLI_WRITES_PNG
#include "canvas/png/png_writer.h"
#endif

namespace morvena::cli {
namespace {

// Draws the run on a fresh white surface, exactly as the window's surface
// shows it after the same run from start-up.
template <typename TSurface>
TSurface DrawnRun(const TCliOptions& options, const TRunResult& run) {
  TSurface canvas(options.width, options.height);
  Unit2 plot = Unit2::Following(canvas);
  DrawRun(run, plot, canvas, TDrawOptions{.exactSolution = options.exact});
  return canvas;
}

struct TPicture {
  std::string path;
  std::string bytes;
  std::string_view kind;
};

// "-" is standard output, the stream the data would go to. A failure names
// the picture.
void PrintPicture(const TPicture& picture, std::ostream& out) {
  try {
    out.write(picture.bytes.data(), static_cast<std::streamsize>(picture.bytes.size()));
    out.flush();
  } catch (const TStreamError& error) {
    if (error.Errno() == EPIPE) throw;  // a reader that has gone is not reported
    throw TFileWriteError("cannot write " + std::string(picture.kind) + " file to standard output: " +
                          ErrorText(error.Errno()));
  }
}

// A build without a PNG encoder (the WebAssembly one) refuses --png before
// it runs anything; --ppm writes the same pixels there.
std::optional<TUsageError> CheckPictureFormats(const TCliOptions& options) {
#ifdef MORVENA_CLI_WRITES_PNG
  static_cast<void>(options);
  return std::nullopt;
#else
  if (!options.pngPath) return std::nullopt;
  return TUsageError{"this build of morvena-cli writes no PNG; --ppm writes the same pixels"};
#endif
}

std::string PictureBytes(std::string_view option, const TCliOptions& options, const TRunResult& run) {
  if (option == "svg") return DrawnRun<TSvgCanvas>(options, run).Document();
  if (option == "ppm") return EncodePpm(DrawnRun<TImageCanvas>(options, run));
#ifdef MORVENA_CLI_WRITES_PNG
  return EncodePng(DrawnRun<TImageCanvas>(options, run));
#else
  return {};  // refused by CheckPictureFormats
#endif
}

// Every picture is drawn before any is written, so a run that faults while
// drawing writes none; and the pictures are written as one set, so a file
// that cannot be written leaves every other as it was: all the temporary
// files first, then standard output, then the streams and renames.
void WritePictures(const TCliOptions& options, const TRunResult& run, std::ostream& out) {
  std::vector<TPicture> pictures;
  for (const TPictureRequest& request : PictureRequests(options)) {
    const std::string_view kind = request.option == "png" ? "PNG" : request.option == "svg" ? "SVG" : "PPM";
    pictures.push_back({request.path, PictureBytes(request.option, options, run), kind});
  }
  TOutputSet files;
  for (const TPicture& picture : pictures) {
    if (picture.path != kStandardOutputPath) files.Add(PathOfName(picture.path), picture.bytes, picture.kind);
  }
  for (const TPicture& picture : pictures) {
    if (picture.path == kStandardOutputPath) PrintPicture(picture, out);
  }
  files.Commit();
}

std::string SeriesText(const TCliOptions& options, const TRunResult& run) {
  const bool json = options.format == TOutputFormat::Json;
  if (!options.analysis) {
    return json ? output::JsonOf(run.params, run.simulation) + "\n" : output::CsvOf(run.params, run.simulation);
  }
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  if (json) return output::JsonWithAnalysis(run.params, run.simulation, analysis) + "\n";
  return output::CsvWithAnalysis(run.params, run.simulation, analysis);
}

int RunOnce(const TCliOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const TRunResult run = ComputeRun(options.fields);
    // The data is complete once the model is: it goes out even when the
    // drawing faults later, and before any picture.
    const bool drawsPictures = !PictureRequests(options).empty();
    if (options.report) {
      out << output::ReportOf(run.params, AnalyseRun(run.params, run.simulation));
      out.flush();
    } else if (!drawsPictures || options.formatGiven) {
      out << SeriesText(options, run);
      out.flush();
    }
    if (drawsPictures && out) WritePictures(options, run, out);
  } catch (const TFloatingPointFault& fault) {
    err << kProgramName << ": " << ReportedMessage(fault.what()) << '\n';
    return kExitFault;
  } catch (const TFileWriteError& error) {
    err << kProgramName << ": " << error.what() << '\n';
    return kExitUsage;
  }
  return kExitSuccess;
}

int Dispatch(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseOptions(args);
  if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
    err << kProgramName << ": " << usage->message << " (see " << kProgramName << " --help)\n";
    return kExitUsage;
  }
  const TCliOptions& options = std::get<TCliOptions>(parsed);
  std::optional<TUsageError> usage = CheckPictureDestinations(options);
  if (!usage) usage = CheckPictureFormats(options);
  if (usage) {
    err << kProgramName << ": " << usage->message << " (see " << kProgramName << " --help)\n";
    return kExitUsage;
  }
  if (options.help) {
    out << UsageText();
    return kExitSuccess;
  }
  if (options.version) {
    out << kProgramName << ' ' << output::VersionText() << '\n';
    return kExitSuccess;
  }
  if (options.batch) return RunBatch(in, out, err, options.analysis);
  return RunOnce(options, out, err);
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    const int status = Dispatch(args, in, out, err);
    // A stream that failed already was reported where it failed.
    if (out.good()) out.flush();
    if (!out) {
      if (status == kExitSuccess) err << kProgramName << ": cannot write to standard output\n";
      return kExitUsage;
    }
    return status;
  } catch (const TStreamError& error) {
    // A reader that has gone (head -1) wants no more and no complaint.
    if (error.Errno() != EPIPE) err << kProgramName << ": " << error.what() << '\n';
  } catch (const std::bad_alloc&) {
    err << kProgramName << ": out of memory\n";
  } catch (const std::exception& error) {
    err << kProgramName << ": " << error.what() << '\n';
  }
  return kExitUsage;
}

}  // namespace morvena::cli
