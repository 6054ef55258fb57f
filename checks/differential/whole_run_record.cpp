/*
 * Puts one run through computing, labelling and drawing, and flattens the outcome into a record
 * that compares with ==. Numbers and texts are stored before the drawing starts, so a fault while
 * drawing leaves them complete, while one in ComputeRun leaves both empty.
 */
#include "differential/whole_run_record.h"

#include <bit>
#include <exception>

#include "canvas/image_canvas.h"
#include "model/fault.h"
#include "plot/label_text.h"
#include "plot/result_drawing.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

constexpr int kSide = 400;

// Bits rather than doubles, because == on doubles takes 0.0 and -0.0 as equal and a NaN as unequal
// to itself.
void AppendBits(std::vector<std::uint64_t>& numbers, double value) {
  numbers.push_back(std::bit_cast<std::uint64_t>(value));
}

}  // namespace

morvena_differential::TWholeRunRecord RecordWholeRun(const std::array<std::string, 9>& fieldTexts) {
  morvena_differential::TWholeRunRecord record;
  TImageCanvas canvas(kSide, kSide);
  Unit2 plot(TSurfaceSize{kSide, kSide});
  try {
    const TRunResult result = ComputeRun(fieldTexts);
    const TRunParams& p = result.params;
    // Going through 32 bits avoids sign extension: a k of -1 is stored as 4294967295.
    record.numbers.push_back(static_cast<std::uint32_t>(p.k));
    for (const double v : {p.l, p.m1, p.m2, p.x1_0, p.x2_0, p.v1, p.v2, p.dt}) AppendBits(record.numbers, v);
    const TSimulation& run = result.simulation;
    AppendBits(record.numbers, run.T);
    for (const double a : {run.coupling.a11, run.coupling.a12, run.coupling.a21, run.coupling.a22}) {
      AppendBits(record.numbers, a);
    }
    record.texts.push_back(FormatTText(run.T));
    for (const TSampleArray* series : {&run.x1, &run.x2}) {
      for (const double x : *series) {
        AppendBits(record.numbers, x);
        record.texts.push_back(FormatLabel(x));
      }
    }
    DrawRun(result, plot, canvas);
  } catch (const TFloatingPointFault& fault) {
    record.fault = fault.what();
  } catch (const std::exception& error) {
    // The prefix keeps another error from comparing equal to a fault with the same message.
    record.fault = std::string("not a fault: ") + error.what();
  }
  // Outside the try, so a faulted run still records whatever was drawn before it stopped.
  record.pixels.assign(canvas.Bits(), canvas.Bits() + kSide * kSide);
  return record;
}

}  // namespace morvena
