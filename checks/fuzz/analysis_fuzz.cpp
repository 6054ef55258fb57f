// Fuzz target: nine arbitrary field texts, as for fuzz_whole_run, and for
// every run that completes the whole analysis and the picture with the exact
// solution. The analysis never throws; its JSON holds no infinity or NaN
// (a value beyond the double range is null); and the exact solution under
// the traces never changes how the drawing ends: with the overlay the
// drawing faults exactly when, and with the message that, it faults without.
//
// The input is the nine texts separated by '\n' (k, m1, m2, l, x1, v1, x2,
// v2, t), as in whole_run_fuzz.cpp.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/run_analysis.h"
#include "canvas/image_canvas.h"
#include "fuzz/field_split.h"
#include "fuzz/finding.h"
#include "model/fault.h"
#include "output/analysis_output.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena::fuzz {
namespace {

constexpr int kCanvasSize = 400;

// How a drawing ended: nothing for a completed one, else the fault's message.
std::optional<std::string> DrawingEnd(const TRunResult& run, const TDrawOptions& options) {
  TImageCanvas canvas(kCanvasSize, kCanvasSize);
  Unit2 plot = Unit2::Following(canvas);
  try {
    DrawRun(run, plot, canvas, options);
  } catch (const TFloatingPointFault& fault) {
    return std::string(fault.what());
  }
  return std::nullopt;
}

void CheckAnalysis(const TRunResult& run, const std::string& fields) {
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const std::string json = output::AnalysisJsonOf(analysis);
  for (const std::string_view word : {"inf", "nan"}) {
    if (json.find(word) != std::string::npos) ReportFinding("the analysis of " + fields + " wrote " + std::string(word));
  }
  if (analysis.exactX1[0] != run.params.x1_0 || analysis.exactX2[0] != run.params.x2_0) {
    ReportFinding("the exact solution of " + fields + " does not start at the start values");
  }
  if (analysis.stability.stable && !analysis.stability.largestStableStep) {
    ReportFinding("the step of " + fields + " is stable without a largest stable step");
  }
  if (DrawingEnd(run, {}) != DrawingEnd(run, TDrawOptions{.exactSolution = true})) {
    ReportFinding("the exact solution changed how the drawing of " + fields + " ends");
  }
}

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvena;
  using namespace morvena::fuzz;
  const TFieldTexts texts = SplitFields(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string fields = Quoted(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    CheckAnalysis(ComputeRun(texts), fields);
  } catch (const TFloatingPointFault&) {
    // The run itself faulted: there is nothing to analyse.
  } catch (const std::exception& error) {
    ReportFinding("the analysis of " + fields + " threw " + Quoted(error.what()));
  } catch (...) {
    ReportFinding("the analysis of " + fields + " threw something that is not an exception");
  }
  return 0;
}
