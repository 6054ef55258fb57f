#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas/svg_canvas.h"
#include "motion/tests/driven_clock.h"
#include "output/run_output.h"
#include "run/tests/field_texts.h"
#include "session/tests/press_oracle.h"
#include "session/press_words.h"
#include "session/window_session.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::TDrivenClock;
using testing::FaultsInTheRedTrace;
using testing::FrontEndPresses;
using testing::ReplayPresses;

constexpr int kSurfaceSide = 400;

bool SameImage(const TImageCanvas& a, const TImageCanvas& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

bool ShowsColor(const TImageCanvas& canvas, TColor color) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.PixelAt(x, y) == color) return true;
    }
  }
  return false;
}

// A front end as it holds the session: its surface and plotting state, the
// vector canvas's encoder, a stand-in PNG encoder, and a clock it drives.
struct TFrontEnd {
  TImageCanvas PlotOf(TAnalysisPlot which) const {
    TImageCanvas picture(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
    session.DrawAnalysisPlot(which, picture, kAnalysisPlotSize, PixelCanvasTextMetrics());
    return picture;
  }

  double now = 100.0;
  TImageCanvas canvas{kSurfaceSide, kSurfaceSide};
  TWindowSession session{canvas, TSurfaceSize{kSurfaceSide, kSurfaceSide},
                         TPictureEncoders{SvgDocumentOf, [] { return std::string("the surface as PNG"); }},
                         std::make_unique<TDrivenClock>(now)};
};

TEST(WindowSession, EveryPressLeavesTheOraclesSurfaceAnalysisAndMotionNote) {
  // The presses every front end drives; and a fault before any run has
  // completed, a fault while drawing and runs after both.
  const std::vector<std::vector<TFieldTexts>> rows = {
      FrontEndPresses(),
      {DefaultsWith(TField::l, "0"), InitialFieldTexts(), FaultsInTheRedTrace(), DefaultsWith(TField::x2, "-5")}};
  for (const std::vector<TFieldTexts>& presses : rows) {
    const std::vector<testing::TOraclePress> expected = ReplayPresses(presses);
    TFrontEnd front;
    for (std::size_t i = 0; i < presses.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1) + " of " + std::to_string(presses.size()));
      const TPressOutcome outcome = front.session.Press(presses[i]);
      EXPECT_EQ(outcome.completed ? "ok" : outcome.message, expected[i].outcome);
      EXPECT_EQ(front.session.LastPressFailed(), !outcome.completed);
      EXPECT_TRUE(SameImage(front.canvas, expected[i].surface));
      EXPECT_EQ(front.session.Analysis(), expected[i].analysis);
      for (int which = 0; which < kAnalysisPlotCount; ++which) {
        EXPECT_TRUE(SameImage(front.PlotOf(static_cast<TAnalysisPlot>(which)), expected[i].analysisPlots[which]))
            << "plot " << which;
      }
      EXPECT_EQ(front.session.MotionNote(), expected[i].motionNote);
      EXPECT_EQ(front.session.FaultCause(), expected[i].faultCause);
    }
  }
}

TEST(WindowSession, SaysWhatThePressesLeaveInTheirOwnWords) {
  TFrontEnd front;
  TWindowSession& session = front.session;
  // Before any press: no table and no frames, but a sentence in their place.
  const TAnalysisContent before = session.Analysis();
  EXPECT_EQ(before.heading, "No run has completed yet: press Rataj in the main window.");
  EXPECT_TRUE(before.figures.empty());
  EXPECT_EQ(before.noPlots, "The plots of a run appear here once it has completed.");
  EXPECT_EQ(before.plots[0].caption, "Energy: departure from the start energy in per cent, over time");
  EXPECT_EQ(session.MotionNote(), "");
  EXPECT_EQ(session.FaultCause(), "");

  const std::vector<TFieldTexts> presses = FrontEndPresses();
  ASSERT_TRUE(session.Press(presses[0]).completed);
  EXPECT_EQ(session.Analysis().noPlots, "");
  EXPECT_FALSE(session.Analysis().figures.empty());
  EXPECT_EQ(session.Analysis().plots[0].description,
            "The energy's departure from the start energy over time, t from 0.1 to 9.9 s: from 0.02397 to 6.687 %.");
  EXPECT_EQ(session.Analysis().plots[3].description,
            "Each normal mode's own swing over time, t from 0 to 10 s: mode 1 from -2.532 to 2.531 cm, mode 2 from "
            "-2.594 to 2.595 cm.");

  ASSERT_TRUE(session.Press(presses[1]).completed);
  EXPECT_EQ(session.Analysis().heading,
            "The last completed run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, "
            "t = 0:");
  EXPECT_EQ(session.Analysis().noPlots,
            "The time step is 0 ms: every sample is at t = 0 s, so there is nothing to plot over time.");
  TImageCanvas plot(kAnalysisPlotSize.width, kAnalysisPlotSize.height);
  EXPECT_EQ(session.DrawAnalysisPlot(TAnalysisPlot::kEnergyDrift, plot, kAnalysisPlotSize, PixelCanvasTextMetrics()),
            TDrawnPlot{});
  EXPECT_TRUE(SameImage(plot, TImageCanvas(kAnalysisPlotSize.width, kAnalysisPlotSize.height)));

  // A fault in the model: why, and no table; the motion still plays the run before.
  EXPECT_EQ(session.Press(presses[2]).message, "Floating point division by zero.");
  EXPECT_EQ(session.FaultCause(), "The mass m1 is 0 g: the spring's pull on the first pendulum divides by it.");
  const TAnalysisContent failed = session.Analysis();
  EXPECT_EQ(failed.heading,
            "The last run did not complete (Floating point division by zero), so there is nothing to analyse. The "
            "mass m1 is 0 g: the spring's pull on the first pendulum divides by it.");
  EXPECT_TRUE(failed.figures.empty());
  EXPECT_EQ(failed.noPlots, "There is nothing to plot: the last run stopped before it had its samples.");
  EXPECT_FALSE(failed.plotsDrawn);
  EXPECT_EQ(session.MotionNote(),
            "The last press failed (Floating point division by zero): this is still the last completed run, with "
            "k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 0.");

  ASSERT_TRUE(session.Press(presses[3]).completed);
  EXPECT_EQ(session.MotionNote(), "");
  EXPECT_NE(session.Analysis().remarks.find("The step is longer than the stable limit of 365.1 ms"),
            std::string::npos);

  // A fault in the picture only: the analysis is of that run, and says that
  // its picture could not be drawn and why; the data saved is its own.
  ASSERT_FALSE(session.Press(presses[4]).completed);
  const TAnalysisContent grown = session.Analysis();
  EXPECT_EQ(grown.heading,
            "The last run, with k = 10, m1 = 1000, m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = 0, v2 = 0, t = 1000, was "
            "computed, but its picture could not be drawn (Invalid floating point operation): the samples grew past "
            "what the plot can place, to 4.241 \u00d7 10^143 cm.");
  EXPECT_EQ(grown.figures, AnalyseCompletedRun(ComputeRun(presses[4])).summary.figures);
  EXPECT_TRUE(grown.plotsDrawn);
  EXPECT_EQ(session.FaultCause(),
            "The picture could not be drawn (Invalid floating point operation): the samples grew past what the plot "
            "can place, to 4.241 \u00d7 10^143 cm.");
  const TRunResult run = ComputeRun(presses[4]);
  EXPECT_EQ(session.SavedBytes(TSaveKind::kData, 0), output::CsvOf(run.params, run.simulation));
  EXPECT_TRUE(session.SaveBox(TSaveKind::kData).offered);

  // Plots with nothing to draw have a sentence in their place, white.
  ASSERT_TRUE(session.Press(presses[5]).completed);
  EXPECT_EQ(session.Analysis().plots[3].note,
            "The masses have opposite signs (m2 = -m1): the motion is no sum of modes, so there are no mode "
            "coordinates to plot.");
  EXPECT_EQ(session.Analysis().plots[0].note, "");
  EXPECT_EQ(session.DrawAnalysisPlot(TAnalysisPlot::kModeSwings, plot, kAnalysisPlotSize, PixelCanvasTextMetrics()),
            TDrawnPlot{});
  ASSERT_TRUE(session.Press(presses[6]).completed);
  EXPECT_EQ(session.Analysis().plots[0].note, "The start energy is 0 J, so there is no drift relative to it to plot.");
  EXPECT_EQ(session.Analysis().plots[0].description, session.Analysis().plots[0].note);
  EXPECT_EQ(session.Analysis().plots[3].note, "");
}

TEST(WindowSession, TheExactSolutionSwitchRedrawsTheSurfaceAndTheModesSwings) {
  TFrontEnd front;
  TWindowSession& session = front.session;
  EXPECT_FALSE(session.ShowExactSolution(true));  // nothing to draw yet
  EXPECT_TRUE(SameImage(front.canvas, TImageCanvas(kSurfaceSide, kSurfaceSide)));
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_TRUE(ShowsColor(front.PlotOf(TAnalysisPlot::kModeSwings), kFirstModeExactColor));

  EXPECT_TRUE(session.ShowExactSolution(false));
  EXPECT_FALSE(session.ExactSolutionShown());
  EXPECT_FALSE(ShowsColor(front.PlotOf(TAnalysisPlot::kModeSwings), kFirstModeExactColor));
  TImageCanvas cli(kSurfaceSide, kSurfaceSide);
  Unit2 plot(TSurfaceSize{kSurfaceSide, kSurfaceSide});
  RunAndDraw(InitialFieldTexts(), plot, cli);
  EXPECT_TRUE(SameImage(front.canvas, cli));

  // After a fault while drawing its picture stays.
  ASSERT_FALSE(session.Press(FaultsInTheRedTrace()).completed);
  const TImageCanvas faulted = front.canvas;
  EXPECT_FALSE(session.ShowExactSolution(true));
  EXPECT_TRUE(SameImage(front.canvas, faulted));
}

TEST(WindowSession, TheMotionFollowsEveryCompletedPressFromItsStart) {
  TFrontEnd front;
  TWindowSession& session = front.session;
  EXPECT_FALSE(session.MotionFrame({600, 400}));
  EXPECT_EQ(session.MotionPicture({600, 400}), NoRunMotionPicture());

  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_EQ(session.Motion().Run(), session.Presses().LastCompletedRun());
  EXPECT_TRUE(session.Motion().Playback().Playing());
  front.now += 0.25;
  EXPECT_DOUBLE_EQ(session.MotionTime(), 0.25);
  session.ApplyMotion(TMotionAction::kPlayOrPause);
  session.SetMotionSpeedIndex(kNormalSpeedIndex + 1);

  // A completed press plays from its start, even after a pause; the speed stays.
  front.now += 3.0;
  ASSERT_TRUE(session.Press(DefaultsWith(TField::x2, "-5")).completed);
  EXPECT_EQ(session.Motion().Run()->params.x2_0, -0.05);
  EXPECT_TRUE(session.Motion().Playback().Playing());
  EXPECT_DOUBLE_EQ(session.MotionTime(), 0.0);
  EXPECT_EQ(session.Motion().Playback().SpeedIndex(), kNormalSpeedIndex + 1);

  // A failed one keeps the run and its play head.
  front.now += 1.0;
  ASSERT_FALSE(session.Press(DefaultsWith(TField::m1, "0")).completed);
  EXPECT_EQ(session.Motion().Run()->params.x2_0, -0.05);
  EXPECT_DOUBLE_EQ(session.MotionTime(), 2.0);

  // Opened, it plays from the start; kept still, it stands there.
  session.PlayMotionFromStart();
  EXPECT_DOUBLE_EQ(session.MotionTime(), 0.0);
  session.SetMotionStill(true);
  session.PlayMotionFromStart();
  EXPECT_FALSE(session.Motion().Playback().Playing());
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_FALSE(session.Motion().Playback().Playing());
  front.now += 1.0;
  EXPECT_DOUBLE_EQ(session.MotionTime(), 0.0);

  // The exact motion, where the run offers it.
  ASSERT_TRUE(session.Motion().ExactMotionOffered());
  session.ShowExactMotion(true);
  EXPECT_TRUE(session.Motion().ExactMotionShown());
  session.SetExactMotion([](const TRunResult&) { return std::nullopt; });
  EXPECT_FALSE(session.Motion().ExactMotionShown());
}

// No memory to follow a run in the motion: the press is reported as failed,
// as the error box would say it, and the motion goes on with the run before,
// saying so; nothing escapes to the front end.
TEST(WindowSession, APressWithNoMemoryLeftForTheMotionFailsAndKeepsTheMotion) {
  TFrontEnd front;
  TWindowSession& session = front.session;
  ASSERT_TRUE(session.Press(DefaultsWith(TField::x2, "-5")).completed);
  bool memoryLeft = true;
  session.SetExactMotion([&memoryLeft](const TRunResult& run) {
    if (!memoryLeft) throw std::bad_alloc();
    return ExactMotionOf(run);
  });

  memoryLeft = false;
  TPressOutcome outcome;
  ASSERT_NO_THROW(outcome = session.Press(InitialFieldTexts()));
  EXPECT_FALSE(outcome.completed);
  EXPECT_TRUE(outcome.failure);
  EXPECT_EQ(outcome.message, "Out of memory.");
  EXPECT_TRUE(session.LastPressFailed());
  EXPECT_EQ(session.LastMessage(), "Out of memory.");
  ASSERT_TRUE(session.Motion().Run());
  EXPECT_EQ(session.Motion().Run()->params.x2_0, -0.05);
  EXPECT_NE(session.MotionNote(), "");

  memoryLeft = true;
  ASSERT_TRUE(session.Press(InitialFieldTexts()).completed);
  EXPECT_EQ(session.Motion().Run()->params.x2_0, 0.0);
  EXPECT_EQ(session.MotionNote(), "");
}

TEST(WindowSession, SaveBoxesAndTheBytesOfEachType) {
  TFrontEnd front;
  TWindowSession& session = front.session;
  const TSaveBox picture = session.SaveBox(TSaveKind::kPicture);
  EXPECT_EQ(picture, (TSaveBox{true, "Save picture", "", "morvena.png", FileTypesOf(TSaveKind::kPicture), ""}));
  EXPECT_FALSE(session.SaveBox(TSaveKind::kData).offered);
  EXPECT_EQ(session.SaveBox(TSaveKind::kData).offReason, SaveDataOffReason());
  EXPECT_FALSE(session.SavedBytes(TSaveKind::kData, 0));
  EXPECT_EQ(session.SavedBytes(TSaveKind::kPicture, 1), TSvgCanvas(kSurfaceSide, kSurfaceSide).Document());

  ASSERT_TRUE(session.Press(DefaultsWith(TField::x2, "-5")).completed);
  ASSERT_FALSE(session.Press(DefaultsWith(TField::l, "0")).completed);
  const TRunResult run = *session.Presses().LastCompletedRun();
  const TSaveBox data = session.SaveBox(TSaveKind::kData);
  EXPECT_TRUE(data.offered);
  EXPECT_EQ(data.title, session.Presses().SaveDataTitle());
  EXPECT_EQ(data.note,
            "The last press faulted, so this file will hold the last completed run instead: k = 10, m1 = 1000, "
            "m2 = 1000, l = 100, x1 = 5, v1 = 0, x2 = -5, v2 = 0, t = 100.");
  EXPECT_EQ(data.proposedName, "morvena.csv");

  TSvgCanvas cli(kSurfaceSide, kSurfaceSide);
  Unit2 plot = Unit2::Following(cli);
  RunAndDraw(DefaultsWith(TField::x2, "-5"), plot, cli);
  // By the type's index; one out of range is the nearest type's.
  EXPECT_EQ(session.SavedBytes(TSaveKind::kPicture, 0), "the surface as PNG");
  EXPECT_EQ(session.SavedBytes(TSaveKind::kPicture, 1), cli.Document());
  EXPECT_EQ(session.SavedBytes(TSaveKind::kPicture, 5), cli.Document());
  EXPECT_EQ(session.SavedBytes(TSaveKind::kData, 0), output::CsvOf(run.params, run.simulation));
  EXPECT_EQ(session.SavedBytes(TSaveKind::kData, 1), output::JsonOf(run.params, run.simulation) + "\n");
  EXPECT_EQ(session.ChooseFile("run.json", 0, TSaveKind::kData), (TChosenFile{"run.json", 1}));

  // A front end that encodes the surface itself is handed no PNG.
  TImageCanvas canvas(kSurfaceSide, kSurfaceSide);
  const TWindowSession browser(canvas, TSurfaceSize{kSurfaceSide, kSurfaceSide}, TPictureEncoders{SvgDocumentOf, {}});
  EXPECT_FALSE(browser.SavedBytes(TSaveKind::kPicture, 0));
}

}  // namespace
}  // namespace morvena
