#include "session/tests/press_oracle.h"

#include <optional>

#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"
#include "run/tests/field_texts.h"
#include "session/fault_cause.h"
#include "session/press_words.h"

namespace morvena::testing {
namespace {

// The analysis plots of a run, each on a fresh canvas; white where none, or
// where the plot has a sentence in its place.
std::vector<TImageCanvas> PlotsOf(const TAnalysedRun* run, const TAnalysisPlotContents& contents) {
  std::vector<TImageCanvas> plots;
  for (int which = 0; which < kAnalysisPlotCount; ++which) {
    TImageCanvas& plot = plots.emplace_back(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
    if (run != nullptr && contents[static_cast<std::size_t>(which)].note.empty()) {
      DrawAnalysisPlot(static_cast<TAnalysisPlot>(which), plot, kAnalysisPlotSize, PixelCanvasTextMetrics(), *run);
    }
  }
  return plots;
}

}  // namespace

std::vector<TOraclePress> ReplayPresses(const std::vector<TFieldTexts>& presses) {
  constexpr int kSide = 400;
  TImageCanvas surface(kSide, kSide);
  Unit2 plot(TSurfaceSize{kSide, kSide});
  TPen pen;  // a new surface's
  std::optional<TFieldTexts> completed;
  std::vector<TOraclePress> replayed;
  for (const TFieldTexts& texts : presses) {
    surface.SetPenColor(pen.color);
    surface.SetPenStyle(pen.style);
    surface.SetPenWidth(pen.width);
    const TPress press = RunPress(texts, plot, surface);
    if (press.Completed()) {
      pen = TPen{};
    } else if (press.drawingFault) {
      pen = surface.Pen();
    }
    const std::optional<TFaultKind> fault = press.Fault();
    const std::string message = fault ? ReportedMessage(FaultMessage(*fault)) : "";

    TOraclePress& after =
        replayed.emplace_back(TOraclePress{surface, fault ? message : "ok", {}, {}, "", FaultCause(press)});
    after.motionNote = fault ? MotionAfterFaultNote(message, completed ? &*completed : nullptr) : "";
    if (press.Completed()) completed = texts;
    if (press.modelFault) {
      after.analysis.heading = FailedRunHeading(message) + " " + FaultCause(press);
      after.analysis.noPlots = NoPlotsAfterAFailedPress();
      after.analysis.plots = UndrawnAnalysisPlots();
      after.analysisPlots = PlotsOf(nullptr, after.analysis.plots);
      continue;
    }
    // The model completed: its run is analysed even where its picture faulted.
    const TAnalysedRun analysed = AnalyseCompletedRun(ComputeRun(texts));
    after.analysis.heading = press.drawingFault ? RunWithoutPictureHeading(texts, message,
                                                                           PictureFaultReason(*press.simulation))
                                                : LastCompletedRunHeading(texts);
    after.analysis.figures = analysed.summary.figures;
    for (const std::string& remark : analysed.summary.remarks) {
      after.analysis.remarks += (after.analysis.remarks.empty() ? "" : "\n") + remark;
    }
    const std::optional<std::string> noPlots = WhyNoPlotsOverTime(analysed.run.params);
    after.analysis.noPlots = noPlots.value_or("");
    after.analysis.plotsDrawn = !noPlots;
    after.analysis.plots = noPlots ? UndrawnAnalysisPlots() : AnalysisPlotsOf(analysed);
    after.analysisPlots = PlotsOf(noPlots ? nullptr : &analysed, after.analysis.plots);
  }
  return replayed;
}

std::vector<TFieldTexts> FrontEndPresses() {
  return {InitialFieldTexts(),           DefaultsWith(TField::t, "0"),     DefaultsWith(TField::m1, "0"),
          DefaultsWith(TField::t, "366"), DefaultsWith(TField::t, "1000"), DefaultsWith(TField::m2, "-1000"),
          DefaultsWith(TField::x1, "0")};
}

}  // namespace morvena::testing
