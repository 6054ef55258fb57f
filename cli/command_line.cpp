/*
 * Carries out one command line: the options are parsed first, then help, a batch or a single run
 * follows, in that order of precedence. A single run computes, writes its picture and then prints,
 * so a fault in ComputeRun or a failed picture write ends it before any result text appears. Both
 * become a message on the error stream and an exit status.
 */
#include "cli/command_line.h"

#include <exception>
#include <string>
#include <variant>

#include "analysis/run_analysis.h"
#include "canvas/image_canvas.h"
#include "canvas/png_writer.h"
#include "cli/analysis_output.h"
#include "cli/batch.h"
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
  // The lambda holds a reference to the canvas, which is declared first so that it outlives the
  // plotting unit.
  Unit2 plot([&canvas] { return TSurfaceSize{canvas.Width(), canvas.Height()}; });
  DrawRun(run, plot, canvas, TDrawOptions{.exactSolution = options.exact});
  WritePng(canvas, *options.pngPath);
}

std::string SeriesText(const TCliOptions& options, const TRunResult& run) {
  const bool json = options.format == TOutputFormat::Json;
  // JsonOf ends without a line break, so one is added here; the CSV rows bring their own.
  if (!options.analysis) return json ? JsonOf(run.params, run.simulation) + "\n" : CsvOf(run.params, run.simulation);
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  if (json) return JsonWithAnalysis(JsonOf(run.params, run.simulation), analysis) + "\n";
  return CsvWithAnalysis(run.params, run.simulation, analysis);
}

int RunOnce(const TCliOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const TRunResult run = ComputeRun(options.fields);
    if (options.pngPath) WritePicture(options, run);
    if (options.report) {
      out << ReportOf(run.params, AnalyseRun(run.params, run.simulation));
    } else if (!options.pngPath || options.formatGiven) {
      // With --png alone nothing is printed. It is formatGiven that brings the series back, so
      // even "--format csv", which names the default, has an effect.
      out << SeriesText(options, run);
    }
  } catch (const TFloatingPointFault& fault) {
    err << kProgramName << ": " << ReportedMessage(fault.what()) << '\n';
    return kExitFault;
  } catch (const TPngWriteError& error) {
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
  // Reached only when every argument parsed, so --help beside an unknown option is still a usage
  // error.
  if (options.help) {
    out << UsageText();
    return kExitSuccess;
  }
  if (options.batch) return RunBatch(in, out, options.analysis);
  return RunOnce(options, out, err);
}

}  // namespace morvena::cli
