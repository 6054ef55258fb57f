// The exact solution under the traces: where it goes in the order of
// drawing, what it looks like, and that it leaves the rest of the picture and
// the pen exactly as the plain run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "model/fault.h"
#include "plot/result_drawing.h"
#include "plot/tests/recording_canvas.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

struct TRecorded {
  testing::TRecordingCanvas canvas;
  Unit2 plot{TSurfaceSize{400, 400}};
};

bool IsOverlayLine(const std::string& operation) {
  return operation.find("A0A0FF/") != std::string::npos || operation.find("90D090/") != std::string::npos;
}

TEST(ExactOverlayTest, ComesAfterTheFrameAndBeforeTheTracesAsThinLinesAndChangesNothingElse) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  TRecorded plain;
  DrawRun(run, plain.plot, plain.canvas);
  TRecorded withExact;
  DrawRun(run, withExact.plot, withExact.canvas, TDrawOptions{.exactSolution = true});

  const std::vector<std::string>& ops = withExact.canvas.operations;
  const auto firstOverlay = std::find_if(ops.begin(), ops.end(), IsOverlayLine);
  ASSERT_NE(firstOverlay, ops.end());
  const auto lastFrameOp =
      std::find_if(ops.rbegin(), ops.rend(), [](const std::string& op) { return op.find("/dot/") != std::string::npos; });
  EXPECT_LT(lastFrameOp.base() - ops.begin(), firstOverlay - ops.begin());
  const auto firstTraceLine =
      std::find_if(ops.begin(), ops.end(), [](const std::string& op) { return op.find(" 0000FF/") != std::string::npos; });
  ASSERT_NE(firstTraceLine, ops.end());

  // Between the frame and the red trace: one move and 400 lines 1 pixel wide
  // in light red, then the same in light green; no dots.
  int lightRed = 0;
  int lightGreen = 0;
  for (auto op = firstOverlay; op != firstTraceLine; ++op) {
    if (op->starts_with("MoveTo")) continue;
    lightRed += op->ends_with("A0A0FF/solid/1") ? 1 : 0;
    lightGreen += op->ends_with("90D090/solid/1") ? 1 : 0;
  }
  EXPECT_EQ(lightRed, 400);
  EXPECT_EQ(lightGreen, 400);
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), IsOverlayLine), 800);
  // The exact solution starts where the samples start.
  EXPECT_EQ(*(firstOverlay - 1), "MoveTo 20,65");

  // Without the overlay's moves and lines the drawing is the plain one.
  std::vector<std::string> rest(ops.begin(), firstOverlay - 1);
  for (auto op = firstOverlay; op != firstTraceLine; ++op) {
    if (!IsOverlayLine(*op) && !op->starts_with("MoveTo")) rest.push_back(*op);
  }
  rest.insert(rest.end(), firstTraceLine - 1, ops.end());
  EXPECT_EQ(rest, plain.canvas.operations);
  EXPECT_EQ(withExact.canvas.Pen(), plain.canvas.Pen());
}

TEST(ExactOverlayTest, AFaultInATraceStillLeavesThePenInTheTracesColour) {
  // A step of 1000 ms: the exact solution is a calm swing and is drawn, the
  // red trace then leaves the 64-bit pixel range and ends the drawing.
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(TField::t)] = "1000";
  const TRunResult run = ComputeRun(texts);
  TImageCanvas canvas(400, 400);
  Unit2 plot = Unit2::Following(canvas);
  EXPECT_THROW(DrawRun(run, plot, canvas, TDrawOptions{.exactSolution = true}), TFloatingPointFault);
  EXPECT_EQ(canvas.Pen().color, clRed);
  int lightGreen = 0;
  for (int y = 200; y < 380; ++y) {
    for (int x = 21; x < 379; ++x) lightGreen += canvas.PixelAt(x, y) == kExactGreen ? 1 : 0;
  }
  EXPECT_GT(lightGreen, 100);
}

TEST(ExactOverlayTest, ValuesThatAreNotFiniteBreakTheLineAndHugeOnesDoNotFault) {
  TRecorded r;
  r.plot.DrawFrame(r.canvas, 5, 6, 0.0, 100.0, -2.0, 2.0);
  TSampleArray zero{};
  TExactOverlay overlay{1, std::vector<double>(101, 0.0), std::vector<double>(101, 0.0)};
  overlay.x1[3] = NAN;
  overlay.x1[4] = 1e300;
  overlay.x1[5] = -INFINITY;
  r.canvas.operations.clear();
  EXPECT_NO_THROW(DrawResult(r.plot, r.canvas, zero, zero, 20.0, &overlay));
  const std::vector<std::string>& ops = r.canvas.operations;
  // After the frame: move to X = 0, lines to X = 1 and 2, a break, a move to
  // the huge point, held a million units up, and a new move after -inf.
  const auto move = std::find(ops.begin(), ops.end(), "MoveTo 20,110");
  ASSERT_NE(move, ops.end());
  EXPECT_EQ(*(move + 1), "LineTo 24,110 A0A0FF/solid/1");
  EXPECT_EQ(*(move + 2), "LineTo 27,110 A0A0FF/solid/1");
  EXPECT_EQ(*(move + 3), "MoveTo 34,-89999800");
  EXPECT_EQ(*(move + 4), "MoveTo 42,110");
  EXPECT_EQ(*(move + 5), "LineTo 45,110 A0A0FF/solid/1");
}

}  // namespace
}  // namespace morvena
