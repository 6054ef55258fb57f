#include "cli/command_line.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <variant>

#include "canvas/image_canvas.h"
#include "canvas/png_writer.h"
#include "cli/batch.h"
#include "cli/descriptor_streams.h"
#include "cli/options.h"
#include "cli/run_output.h"
#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena::cli {
namespace {

// Draws the run on a fresh white surface, exactly as the window's surface
// shows it after the same run from start-up, and writes it whole or not at all.
void WritePicture(const TCliOptions& options, const TRunResult& run) {
  TImageCanvas canvas(options.width, options.height);
  Unit2 plot([&canvas] { return TSurfaceSize{canvas.Width(), canvas.Height()}; });
  DrawRun(run, plot, canvas);
  WritePng(canvas, *options.pngPath);
}

int RunOnce(const TCliOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const TRunResult run = ComputeRun(options.fields);
    // The data is complete once the model is: it goes out even when the
    // drawing faults later, and before the picture, which "-" puts on the
    // same stream.
    if (!options.pngPath || options.formatGiven) {
      out << (options.format == TOutputFormat::Json ? JsonOf(run.params, run.simulation) + "\n"
                                                     : CsvOf(run.params, run.simulation));
      out.flush();
    }
    if (options.pngPath && out) WritePicture(options, run);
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
  if (options.help) {
    out << UsageText();
    return kExitSuccess;
  }
  if (options.version) {
    out << kProgramName << ' ' << VersionText() << '\n';
    return kExitSuccess;
  }
  if (options.batch) return RunBatch(in, out);
  return RunOnce(options, out, err);
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  try {
    const int status = Dispatch(args, in, out, err);
    out.flush();
    if (!out) {
      err << kProgramName << ": cannot write to standard output\n";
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
