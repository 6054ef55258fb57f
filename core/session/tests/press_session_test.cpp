#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas/svg_canvas.h"
#include "run/tests/field_texts.h"
#include "model/fault.h"
#include "output/run_output.h"
#include "session/run_description.h"
#include "session/press_session.h"
#include "session/tests/press_oracle.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::FaultsInTheRedTrace;
using testing::ReplayPresses;

constexpr int kSide = 400;

// A surface with its plotting state and a session over them, as a front end
// holds them.
struct TSurfaceAndSession {
  TImageCanvas canvas{kSide, kSide};
  Unit2 plot{TSurfaceSize{kSide, kSide}};
  TPressSession session{plot, canvas, TSurfaceSize{kSide, kSide}};
};

std::string SvgOfShownPress(const TPressSession& session) {
  TSvgCanvas canvas(kSide, kSide);
  session.DrawShownPress(canvas);
  return canvas.Document();
}

bool SamePixels(const TImageCanvas& a, const TImageCanvas& b) {
  return std::equal(a.Bits(), a.Bits() + kSide * kSide, b.Bits());
}

// Runs that complete, a fault in the model (nothing drawn), a fault while
// drawing the red trace (its pen is left behind) followed by a model fault
// (which leaves the pen as it is) and a run drawn from that red pen, and runs
// after all of them.
std::vector<TFieldTexts> RowOfPresses() {
  return {InitialFieldTexts(),
          DefaultsWith(TField::l, "0"),
          DefaultsWith(TField::x2, "-5"),
          FaultsInTheRedTrace(),
          DefaultsWith(TField::l, "0"),
          InitialFieldTexts(),
          {" 7", "$1F", "0x20", "abc", "-3", "12", "4", "-9", "40"},
          DefaultsWith(TField::t, "366")};
}

TEST(PressSession, EveryPressLeavesTheOraclesPictureAndMessage) {
  const std::vector<TFieldTexts> presses = RowOfPresses();
  const std::vector<testing::TOraclePress> expected = ReplayPresses(presses);
  TSurfaceAndSession front;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    const TPressOutcome outcome = front.session.Press(presses[i]);
    EXPECT_EQ(outcome.completed, expected[i].outcome == "ok");
    EXPECT_EQ(outcome.completed ? "ok" : outcome.message, expected[i].outcome);
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(SamePixels(front.canvas, expected[i].surface));
  }
}

TEST(PressSession, KeepsTheLastTheShownAndTheLastCompletedPress) {
  TSurfaceAndSession front;
  TPressSession& session = front.session;
  EXPECT_FALSE(session.ShownPress());
  EXPECT_EQ(session.Description(), DescribeNoRun());

  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  const TPress first = *session.LastPress();
  EXPECT_EQ(session.LastCompletedPress(), first);
  EXPECT_EQ(session.ShownPress(), first);
  EXPECT_EQ(session.Description(), DescribeRun(*first.Run()));
  EXPECT_FALSE(session.LastPressFailedAfterACompletedOne());

  // A fault in the model draws nothing: the surface still shows the first.
  const TPressOutcome model = session.Press(DefaultsWith(TField::l, "0"));
  EXPECT_EQ(model.fault, TFaultKind::DivisionByZero);
  EXPECT_EQ(model.message, ReportedMessage(FaultMessage(TFaultKind::DivisionByZero)));
  EXPECT_EQ(session.ShownPress(), first);
  EXPECT_EQ(session.LastCompletedPress(), first);
  EXPECT_TRUE(session.LastPressFailedAfterACompletedOne());
  EXPECT_EQ(session.Description(), DescribeFailedRun(model.message));

  // A fault while drawing: the surface shows what that press drew.
  const TPressOutcome drawing = session.Press(FaultsInTheRedTrace());
  EXPECT_EQ(drawing.fault, TFaultKind::InvalidOperation);
  EXPECT_EQ(session.ShownPress(), session.LastPress());
  EXPECT_EQ(session.LastCompletedPress(), first);
}

TEST(PressSession, SwitchingTheExactSolutionRedrawsOnlyACompletedLastPress) {
  TSurfaceAndSession front;
  TPressSession& session = front.session;
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  const TImageCanvas plain = front.canvas;
  session.SetDrawOptions({.exactSolution = true});
  ASSERT_TRUE(session.RedrawLastRun());
  EXPECT_FALSE(SamePixels(front.canvas, plain));
  EXPECT_TRUE(session.ShownPress()->options.exactSolution);

  // After a press that faulted while drawing, its picture stays when the
  // setting changes, and the setting applies from the next press.
  ASSERT_FALSE(session.Press(FaultsInTheRedTrace()).completed);
  const TImageCanvas faulted = front.canvas;
  session.SetDrawOptions({});
  EXPECT_FALSE(session.RedrawLastRun());
  EXPECT_TRUE(SamePixels(front.canvas, faulted));
  EXPECT_TRUE(session.LastPress()->options.exactSolution);
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_FALSE(session.LastPress()->options.exactSolution);
}

TEST(PressSession, DrawsTheShownPressAgainAndMakesTheDataOfTheLastComputedOne) {
  TSurfaceAndSession front;
  TPressSession& session = front.session;
  EXPECT_FALSE(session.DataOfLastComputedRun(TDataFormat::kCsv));
  EXPECT_EQ(session.SaveDataTitle(), "Save data");
  EXPECT_EQ(SvgOfShownPress(session), TSvgCanvas(kSide, kSide).Document());  // a white surface

  ASSERT_TRUE(session.Press(DefaultsWith(TField::x2, "-5")).completed);
  const TRunResult run = *session.LastCompletedRun();
  const std::string svg = SvgOfShownPress(session);
  ASSERT_FALSE(session.Press(DefaultsWith(TField::l, "0")).completed);

  EXPECT_EQ(SvgOfShownPress(session), svg);  // the model fault drew nothing
  // What morvena-cli --svg writes for the fields of the run shown.
  TSvgCanvas cli(kSide, kSide);
  Unit2 plot = Unit2::Following(cli);
  RunAndDraw(DefaultsWith(TField::x2, "-5"), plot, cli);
  EXPECT_EQ(svg, cli.Document());
  EXPECT_EQ(session.DataOfLastComputedRun(TDataFormat::kCsv), output::CsvOf(run.params, run.simulation));
  EXPECT_EQ(session.DataOfLastComputedRun(TDataFormat::kJson), output::JsonOf(run.params, run.simulation) + "\n");
  EXPECT_EQ(session.SaveDataTitle(),
            "Save data of the last completed run, not of the press that faulted "
            "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -5, v2 = 0, t = 100)");
}

// A surface whose text fails when asked to, as a window's does when its font
// is gone: a failure of the press's own, no fault of the arithmetic.
class TFontLosingCanvas final : public TCanvas {
 public:
  bool fontGone = false;

  const TPen& Pen() const override { return canvas_.Pen(); }
  void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
  void SetPenStyle(TPenStyle style) override { canvas_.SetPenStyle(style); }
  void SetPenWidth(int width) override { canvas_.SetPenWidth(width); }
  TPoint PenPos() const override { return canvas_.PenPos(); }
  void MoveTo(TPoint to) override { canvas_.MoveTo(to); }
  void LineTo(TPoint to) override { canvas_.LineTo(to); }
  void Rectangle(TPoint topLeft, TPoint bottomRight) override { canvas_.Rectangle(topLeft, bottomRight); }
  void TextOut(TPoint topLeft, std::string_view text) override {
    if (fontGone) throw std::runtime_error("no font");
    canvas_.TextOut(topLeft, text);
  }

 private:
  TImageCanvas canvas_{kSide, kSide};
};

TEST(PressSession, AFailureOfItsOwnLeavesNoLastPressAndTheDataOlderThanTheFields) {
  TFontLosingCanvas canvas;
  Unit2 plot{TSurfaceSize{kSide, kSide}};
  TPressSession session{plot, canvas, TSurfaceSize{kSide, kSide}};
  ASSERT_TRUE(session.Press(DefaultsWith(TField::x2, "-5")).completed);
  const TPress completed = *session.LastPress();

  canvas.fontGone = true;
  const TPressOutcome outcome = session.Press(DefaultsWith(TField::x2, "-5"));
  EXPECT_FALSE(outcome.completed);
  EXPECT_FALSE(outcome.fault);
  EXPECT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.message, ReportedMessage("no font"));
  // The press before is no longer the last one, though its fields were the
  // same: the data saved now is that completed run's, and the box says so.
  EXPECT_FALSE(session.LastPress());
  EXPECT_EQ(session.LastCompletedPress(), completed);
  EXPECT_TRUE(session.LastPressFailedAfterACompletedOne());
  EXPECT_EQ(session.SaveDataTitle(),
            "Save data of the last completed run, not of the press that faulted "
            "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -5, v2 = 0, t = 100)");
  EXPECT_NE(session.SavedDataNote(), "");
  EXPECT_EQ(session.Description(), DescribeFailedRun(outcome.message));
}

// A run whose picture faults went through the model all the same: its data
// is saved, and the box says that its picture could not be drawn and why;
// after a fault in the model since, it is still the run the file holds.
TEST(PressSession, TheDataOfARunWhosePictureFaultedIsItsOwn) {
  TSurfaceAndSession front;
  TPressSession& session = front.session;
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  ASSERT_FALSE(session.Press(FaultsInTheRedTrace()).completed);
  const TRunResult grown = ComputeRun(FaultsInTheRedTrace());
  EXPECT_EQ(session.LastComputedPress(), session.LastPress());
  EXPECT_EQ(session.LastCompletedRun(), ComputeRun(InitialFieldTexts()));
  EXPECT_EQ(session.DataOfLastComputedRun(TDataFormat::kCsv), output::CsvOf(grown.params, grown.simulation));
  EXPECT_EQ(session.SaveDataTitle(),
            "Save data of the last run, whose picture could not be drawn "
            "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000)");
  EXPECT_EQ(session.SavedDataNote(),
            "The picture of this run could not be drawn (Invalid floating point operation): the samples grew past "
            "what the plot can place, to 4.241 \u00d7 10^143 cm. The file holds its samples all the same: k = 10, "
            "m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000.");

  ASSERT_FALSE(session.Press(DefaultsWith(TField::m1, "0")).completed);
  EXPECT_EQ(session.DataOfLastComputedRun(TDataFormat::kCsv), output::CsvOf(grown.params, grown.simulation));
  EXPECT_EQ(session.SaveDataTitle(),
            "Save data of the last computed run, not of the press that faulted "
            "(k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000)");
  EXPECT_EQ(session.SavedDataNote(),
            "The last press faulted, so this file will hold the last computed run instead, whose picture could not "
            "be drawn: k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000.");

  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_EQ(session.SaveDataTitle(), "Save data");
  EXPECT_EQ(session.SavedDataNote(), "");
}

}  // namespace
}  // namespace morvena
