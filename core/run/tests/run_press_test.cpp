#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/tests/field_texts.h"
#include "model/tests/fault_of.h"
#include "plot/tests/recording_canvas.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::FaultOf;
using testing::FaultsInTheRedTrace;
using testing::TRecordingCanvas;

// A canvas left by an earlier press: its pen is not a new canvas's.
TRecordingCanvas CanvasWithRedPen() {
  TRecordingCanvas canvas;
  canvas.SetPenColor(clRed);
  return canvas;
}

struct TPressCase {
  const char* name;
  TFieldTexts texts;
  bool modelCompletes;
  std::optional<TFaultKind> fault;
};

// The initial values complete; l = 0 divides by zero in the model, before
// anything is drawn; a step of 1000 ms completes the model and faults in the
// red trace.
std::vector<TPressCase> PressCases() {
  return {{"completed", InitialFieldTexts(), true, std::nullopt},
          {"model fault", DefaultsWith(TField::l, "0"), false, TFaultKind::DivisionByZero},
          {"drawing fault", FaultsInTheRedTrace(), true, TFaultKind::InvalidOperation}};
}

TEST(RunPress, KeepsWhatWasReadTheModelsResultThePenAndTheFault) {
  for (const TPressCase& c : PressCases()) {
    SCOPED_TRACE(c.name);
    TRecordingCanvas canvas = CanvasWithRedPen();
    Unit2 plot(TSurfaceSize{400, 400});
    const TPress press = RunPress(c.texts, plot, canvas, TDrawOptions{.exactSolution = true});

    EXPECT_EQ(press.texts, c.texts);
    EXPECT_EQ(press.params, ReadRunParams(c.texts));
    EXPECT_EQ(press.penBefore.color, clRed);
    EXPECT_TRUE(press.options.exactSolution);
    EXPECT_EQ(press.Fault(), c.fault);
    EXPECT_EQ(press.Completed(), !c.fault.has_value());
    EXPECT_EQ(press.simulation.has_value(), c.modelCompletes);
    EXPECT_EQ(press.modelFault.has_value(), !c.modelCompletes);
    // The same fault as the steps themselves raise, and the same run.
    EXPECT_EQ(press.modelFault, FaultOf([&] { (void)ComputeRun(c.texts); }));
    if (press.simulation) {
      EXPECT_EQ(press.Run(), ComputeRun(c.texts));
    }
    if (!c.modelCompletes) {
      EXPECT_TRUE(canvas.operations.empty());
    }
  }
}

TEST(RunPress, ReplayDrawsExactlyWhatThePressDrew) {
  for (const TPressCase& c : PressCases()) {
    SCOPED_TRACE(c.name);
    TRecordingCanvas surface = CanvasWithRedPen();
    Unit2 plot(TSurfaceSize{400, 400});
    const TPress press = RunPress(c.texts, plot, surface);

    TRecordingCanvas replayed;  // a new canvas: black pen
    Unit2 replayPlot(TSurfaceSize{400, 400});
    ReplayPress(press, replayPlot, replayed);
    EXPECT_EQ(replayed.operations, surface.operations);
    EXPECT_EQ(replayed.Pen(), surface.Pen());
  }
}

TEST(RunPress, RedrawRecordsThePenAndOptionsItDrewWith) {
  TRecordingCanvas canvas = CanvasWithRedPen();
  Unit2 plot(TSurfaceSize{400, 400});
  const TPress press = RunPress(InitialFieldTexts(), plot, canvas);

  // Drawn again from the pen the press found and with its options, the press
  // is the same value.
  TRecordingCanvas again = CanvasWithRedPen();
  EXPECT_EQ(RedrawPress(press, plot, again, press.options), press);
  EXPECT_EQ(again.operations, canvas.operations);

  TRecordingCanvas black;
  const TPress redrawn = RedrawPress(press, plot, black, TDrawOptions{.exactSolution = true});
  EXPECT_EQ(redrawn.penBefore, TPen{});
  EXPECT_TRUE(redrawn.options.exactSolution);
  EXPECT_EQ(redrawn.Run(), press.Run());
  EXPECT_TRUE(redrawn.Completed());

  // A press whose model faulted has nothing to draw.
  const TPress faulted = RunPress(DefaultsWith(TField::l, "0"), plot, canvas);
  TRecordingCanvas untouched;
  EXPECT_EQ(RedrawPress(faulted, plot, untouched, {}).modelFault, TFaultKind::DivisionByZero);
  EXPECT_TRUE(untouched.operations.empty());
}

}  // namespace
}  // namespace morvena
