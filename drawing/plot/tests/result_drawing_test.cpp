#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run/run_params_reader.h"
#include "run/tests/field_texts.h"
#include "model/fault.h"
#include "plot/result_drawing.h"
#include "plot/tests/recording_canvas.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::FaultsInTheRedTrace;
using testing::TRecordingCanvas;

TSimulation RunOf(TFieldTexts texts) { return Simulate(ReadRunParams(texts)); }

struct Surface {
  Unit2 plot{TSurfaceSize{400, 400}};
  TRecordingCanvas canvas;

  void Draw(const TSimulation& run) { DrawResult(plot, canvas, run.x1, run.x2, run.T); }
  std::ptrdiff_t IndexOf(const std::string& operation) const {
    const auto& ops = canvas.operations;
    return std::find(ops.begin(), ops.end(), operation) - ops.begin();
  }
};

TEST(ResultDrawingTest, TTextIsTheValueRoundedHalfToEven) {
  const struct {
    double T;
    const char* text;
  } cases[] = {
      {19.869176531592202, "T = 20 s"}, {198.69176531592202, "T = 199 s"}, {3.141592653589793, "T = 3 s"},
      {0.004, "T = 0 s"},               {2.5, "T = 2 s"},                   {3.5, "T = 4 s"},
      {0.0, "T = 0 s"},                 {1e18, "T = 1000000000000000000 s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTText(c.T), c.text) << c.T;
  }
}

TEST(ResultDrawingTest, TheDefaultRunDrawsFrameRedTraceGreenTraceTextAndEndsBlack) {
  Surface s;
  s.Draw(RunOf(InitialFieldTexts()));
  const auto& ops = s.canvas.operations;

  const auto frameEnd = s.IndexOf("TextOut 1,10 \"2.0\"");
  const auto redStart = s.IndexOf("MoveTo 20,65");
  const auto greenStart = s.IndexOf("MoveTo 20,290");
  const auto text = s.IndexOf("TextOut 320,180 \"T = 20 s\"");
  ASSERT_LT(text, static_cast<std::ptrdiff_t>(ops.size()));
  EXPECT_EQ(ops.front(), "Rectangle 20,20 380,380 000000/solid/1");
  EXPECT_EQ(redStart, frameEnd + 1);
  EXPECT_EQ(ops[static_cast<std::size_t>(redStart + 1)], "LineTo 20,65 0000FF/solid/5");
  // 101 points a trace: a move and a dot, then a line and a dot for each of the other 100.
  EXPECT_EQ(greenStart, redStart + 2 + 200);
  EXPECT_EQ(text, greenStart + 2 + 200);
  EXPECT_EQ(ops.size(), static_cast<std::size_t>(text + 1));
  // Both traces end at X = 100 with sample 100.
  const TSimulation run = RunOf(InitialFieldTexts());
  const Unit2& plot = s.plot;
  EXPECT_EQ(ops[static_cast<std::size_t>(greenStart - 2)],
            "LineTo " + TRecordingCanvas::Text(plot.PixelOf(100, 10 * run.x1[100] + 1)) + " 0000FF/solid/1");
  EXPECT_EQ(ops[static_cast<std::size_t>(text - 2)],
            "LineTo " + TRecordingCanvas::Text(plot.PixelOf(100, 10 * run.x2[100] - 1)) + " 008000/solid/1");
  EXPECT_EQ(plot.PixelOf(100, 0).x, 380);
  EXPECT_EQ(s.canvas.Pen(), (TPen{clBlack, TPenStyle::psSolid, 1}));
}

TEST(ResultDrawingTest, SampleNStandsAtXEqualN) {
  Surface s;
  const TSimulation run = RunOf(InitialFieldTexts());
  s.Draw(run);
  const auto redStart = s.IndexOf("MoveTo 20,65");
  for (int n = 1; n <= 100; ++n) {
    const std::string expected =
        "LineTo " + TRecordingCanvas::Text(s.plot.PixelOf(n, 10 * run.x1[static_cast<std::size_t>(n)] + 1)) +
        " 0000FF/solid/1";
    EXPECT_EQ(s.canvas.operations[static_cast<std::size_t>(redStart + 2 * n)], expected) << n;
  }
}

TEST(ResultDrawingTest, AFaultInATraceLeavesThePenInItsColourForTheNextFrame) {
  Surface s;
  const TSimulation blowsUp = RunOf(FaultsInTheRedTrace());
  try {
    s.Draw(blowsUp);
    FAIL() << "the 1000 ms run must end in the red trace";
  } catch (const TFloatingPointFault& fault) {
    EXPECT_STREQ(fault.what(), "Invalid floating point operation");
  }
  for (const auto& op : s.canvas.operations) {
    EXPECT_EQ(op.find("008000"), std::string::npos) << "no green trace: " << op;
    EXPECT_EQ(op.find("T = "), std::string::npos) << "no T text: " << op;
  }
  EXPECT_EQ(s.canvas.Pen(), (TPen{clRed, TPenStyle::psSolid, 1}));

  s.canvas.operations.clear();
  s.Draw(RunOf(InitialFieldTexts()));
  EXPECT_EQ(s.canvas.operations.front(), "Rectangle 20,20 380,380 0000FF/solid/1");
  EXPECT_EQ(s.canvas.operations[1], "MoveTo 92,20");
  EXPECT_EQ(s.canvas.operations[2], "LineTo 92,380 0000FF/dot/1");
  EXPECT_EQ(s.canvas.Pen().color, clBlack);

  s.canvas.operations.clear();
  s.Draw(RunOf(InitialFieldTexts()));
  EXPECT_EQ(s.canvas.operations.front(), "Rectangle 20,20 380,380 000000/solid/1");
}

}  // namespace
}  // namespace morvena
