// The page's binding to the session: its presses leave the oracle's
// pictures, its image data is the surface's pixels, and what it hands the
// page of the analysis and the motion is the last completed run's.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/tests/field_texts.h"
#include "session/tests/press_oracle.h"
#include "web/page_session.h"

namespace morvena {
namespace {

using testing::DefaultsWith;
using testing::FaultsInTheRedTrace;

constexpr int kPixels = TPageSession::kSurfaceSide * TPageSession::kSurfaceSide;

bool SamePixels(const TImageCanvas& a, const TImageCanvas& b) {
  return std::equal(a.Bits(), a.Bits() + kPixels, b.Bits());
}

TEST(PageSession, PressesLeaveTheOraclesPicturesFromThePenCarriedOver) {
  // A fault while drawing the red trace leaves its pen; a model fault keeps
  // it; the next run is drawn from it.
  const std::vector<TFieldTexts> presses = {InitialFieldTexts(), FaultsInTheRedTrace(), DefaultsWith(TField::l, "0"),
                                            InitialFieldTexts(), DefaultsWith(TField::x2, "-5")};
  const std::vector<testing::TOraclePress> expected = testing::ReplayPresses(presses);
  TPageSession page;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    EXPECT_EQ(page.Press(presses[i]), expected[i].outcome == "ok");
    EXPECT_EQ(page.Message(), expected[i].outcome == "ok" ? "" : expected[i].outcome);
    EXPECT_TRUE(SamePixels(page.Surface(), expected[i].surface));
  }
}

TEST(PageSession, TheExactSolutionSwitchKeepsThePictureOfAFaultWhileDrawing) {
  TPageSession page;
  ASSERT_TRUE(page.Press(InitialFieldTexts()));
  ASSERT_FALSE(page.Press(FaultsInTheRedTrace()));
  const TImageCanvas faulted = page.Surface();
  page.SetExactSolution(true);
  EXPECT_TRUE(SamePixels(page.Surface(), faulted));
  page.SetExactSolution(false);
  EXPECT_TRUE(SamePixels(page.Surface(), faulted));
}

TEST(PageSession, ImageDataIsTheSurfaceInRedGreenBlueAlpha) {
  TPageSession page;
  ASSERT_TRUE(page.Press(InitialFieldTexts()));
  const std::vector<std::uint8_t>& rgba = page.RgbaPixels();
  ASSERT_EQ(rgba.size(), 4U * kPixels);
  for (const int at : {0, 200 * 400 + 120, kPixels - 1}) {
    const std::uint32_t pixel = page.Surface().Bits()[at];
    EXPECT_EQ(rgba[4 * at], (pixel >> 16) & 0xFF);
    EXPECT_EQ(rgba[4 * at + 1], (pixel >> 8) & 0xFF);
    EXPECT_EQ(rgba[4 * at + 2], pixel & 0xFF);
    EXPECT_EQ(rgba[4 * at + 3], 0xFF);
  }
}

TEST(PageSession, AnalysisAndMotionFollowTheLastCompletedRun) {
  TPageSession page;
  EXPECT_FALSE(page.AnalysedRun());
  EXPECT_FALSE(page.ShowLastRunInMotion(0.0));
  ASSERT_TRUE(page.Press(DefaultsWith(TField::x2, "-5")));
  const TRunResult completed = *page.Presses().LastCompletedRun();
  ASSERT_FALSE(page.Press(DefaultsWith(TField::l, "0")));
  ASSERT_TRUE(page.AnalysedRun());
  EXPECT_EQ(page.AnalysedRun()->run, completed);
  ASSERT_TRUE(page.ShowLastRunInMotion(1.0));
  EXPECT_EQ(page.Motion().Run(), completed);
  EXPECT_TRUE(page.Motion().Playback().Playing());
}

TEST(PageSession, TextsComeAsOneLineEach) {
  const TFieldTexts texts = FieldTextsOfLines("10\n1000\n\n 5\nx");
  EXPECT_EQ(texts, (TFieldTexts{"10", "1000", "", " 5", "x", "", "", "", ""}));
}

}  // namespace
}  // namespace morvena
