// Fuzz target: nine arbitrary field texts go through the whole run, as the
// window runs it: reading, the model, and the drawing on one 400 x 400 image
// canvas that every run draws on again. Each run either completes or ends
// with one of the three fault messages; anything else is a finding.
//
// The input is the nine texts separated by '\n', in the order the fields are
// read (k, m1, m2, l, x1, v1, x2, v2, t). Missing fields are empty; the ninth
// field takes everything after the eighth '\n'.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "canvas/image_canvas.h"
#include "fuzz/field_split.h"
#include "fuzz/finding.h"
#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena::fuzz {
namespace {

constexpr int kCanvasSize = 400;

// The only messages a run may end with, as the user reads them.
const std::array<std::string_view, 3> kFaultMessages = {
    FaultMessage(TFaultKind::DivisionByZero),
    FaultMessage(TFaultKind::InvalidOperation),
    FaultMessage(TFaultKind::Overflow),
};

std::string DescribeFields(const TFieldTexts& texts) {
  std::string description;
  for (const std::string& text : texts) description += (description.empty() ? "" : " ") + Quoted(text);
  return description;
}

// A completed run holds only finite numbers: every store that would leave the
// double range faults instead.
bool AllFinite(const TSimulation& run) {
  const auto finite = [](double v) { return std::isfinite(v); };
  return std::isfinite(run.T) && std::all_of(run.x1.begin(), run.x1.end(), finite) &&
         std::all_of(run.x2.begin(), run.x2.end(), finite);
}

void CheckFault(const TFloatingPointFault& fault, const TFieldTexts& texts) {
  const std::string_view message = fault.what();
  if (std::find(kFaultMessages.begin(), kFaultMessages.end(), message) == kFaultMessages.end()) {
    ReportFinding("the run of " + DescribeFields(texts) + " faulted with the unknown message " +
                  Quoted(message));
  }
}

}  // namespace
}  // namespace morvena::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvena;
  using namespace morvena::fuzz;
  // One surface and one plotting unit for every run, as in the window.
  static TImageCanvas canvas(kCanvasSize, kCanvasSize);
  static Unit2 plot = Unit2::Following(canvas);

  const TFieldTexts texts = SplitFields(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const TRunResult run = ComputeRun(texts);
    if (!AllFinite(run.simulation)) {
      ReportFinding("the run of " + DescribeFields(texts) + " completed with a non-finite value");
    }
    DrawRun(run, plot, canvas);
  } catch (const TFloatingPointFault& fault) {
    CheckFault(fault, texts);
  } catch (const std::exception& error) {
    ReportFinding("the run of " + DescribeFields(texts) + " threw " + Quoted(error.what()));
  } catch (...) {
    ReportFinding("the run of " + DescribeFields(texts) + " threw something that is not an exception");
  }
  return 0;
}
