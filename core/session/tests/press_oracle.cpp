#include "session/tests/press_oracle.h"

#include <optional>

#include "model/fault.h"
#include "plot/unit2.h"
#include "run/run_pipeline.h"
#include "run/tests/field_texts.h"
#include "session/press_words.h"

namespace morvena::testing {
namespace {

struct TLastCompleted {
  TFieldTexts texts;
  TAnalysedRun analysed;
};

// The analysis plots of a run, each on a fresh canvas; white where none.
std::vector<TImageCanvas> PlotsOf(const TAnalysedRun* run) {
  std::vector<TImageCanvas> plots;
  for (int which = 0; which < kAnalysisPlotCount; ++which) {
    TImageCanvas& plot = plots.emplace_back(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
    if (run != nullptr) {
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
  std::optional<TLastCompleted> completed;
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

    TOraclePress& after = replayed.emplace_back(TOraclePress{surface, fault ? message : "ok", {}, {}, ""});
    if (fault) {
      after.analysis.heading = FailedRunHeading(message);
      after.analysisPlots = PlotsOf(nullptr);
      after.motionNote = MotionAfterFaultNote(message, completed ? &completed->texts : nullptr);
      continue;
    }
    completed = TLastCompleted{texts, AnalyseCompletedRun(ComputeRun(texts))};
    const TAnalysisSummary& summary = completed->analysed.summary;
    after.analysis.heading = LastCompletedRunHeading(texts);
    after.analysis.figures = summary.figures;
    for (const std::string& remark : summary.remarks) {
      after.analysis.remarks += (after.analysis.remarks.empty() ? "" : "\n") + AsSentence(remark);
    }
    const std::optional<std::string> noPlots = WhyNoPlotsOverTime(completed->analysed.run.params);
    after.analysis.noPlots = noPlots.value_or("");
    after.analysis.plotsDrawn = !noPlots;
    after.analysisPlots = PlotsOf(noPlots ? nullptr : &completed->analysed);
  }
  return replayed;
}

std::vector<TFieldTexts> FourPresses() {
  return {InitialFieldTexts(), DefaultsWith(TField::t, "0"), DefaultsWith(TField::m1, "0"),
          DefaultsWith(TField::t, "366")};
}

}  // namespace morvena::testing
