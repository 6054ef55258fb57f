// The picture of a run on the pixel canvas the window and the command line
// show, checked at the pixels a user would look at.
#include <gtest/gtest.h>

#include <string>

#include "canvas/image_canvas.h"
#include "run/tests/field_texts.h"
#include "model/fault.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

struct PictureSurface {
  TImageCanvas canvas{400, 400};
  Unit2 plot = Unit2::Following(canvas);

  // Runs the texts through the model and draws the result.
  void Run(const TFieldTexts& texts) {
    RunAndDraw(texts, plot, canvas);
  }

  int CountOf(TColor colour, int left = 0, int top = 0, int right = 400, int bottom = 400) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += canvas.PixelAt(x, y) == colour ? 1 : 0;
    }
    return count;
  }
};

using testing::DefaultsWith;
using testing::FaultsInTheRedTrace;

TEST(ResultPictureTest, TheDefaultRunShowsBothTracesTheTextAndTheFrame) {
  PictureSurface s;
  s.Run(InitialFieldTexts());
  // The traces start with a 5-pixel dot at X = 0 and end at column 380.
  for (const auto& [x, y] : {std::pair{20, 65}, {18, 65}, {22, 65}, {20, 63}, {20, 67}}) {
    EXPECT_EQ(s.canvas.PixelAt(x, y), clRed) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{20, 290}, {18, 290}, {22, 290}, {20, 288}, {20, 292}}) {
    EXPECT_EQ(s.canvas.PixelAt(x, y), clGreen) << x << "," << y;
  }
  EXPECT_GT(s.CountOf(clRed, 378, 20, 383, 380), 0);
  EXPECT_GT(s.CountOf(clGreen, 378, 20, 383, 380), 0);
  // The red trace stays in the upper half, the green one in the lower half.
  EXPECT_EQ(s.CountOf(clRed, 0, 200, 400, 400), 0);
  EXPECT_EQ(s.CountOf(clGreen, 0, 0, 400, 200), 0);

  // "T = 20 s" at (320, 180): white cells with black glyphs in them.
  const TTextExtent text = TextExtent("T = 20 s");
  const int right = 320 + static_cast<int>(text.width);
  EXPECT_GT(s.CountOf(clBlack, 320, 180, right, 180 + text.height), 20);
  EXPECT_EQ(s.CountOf(clRed, 320, 180, right, 180 + text.height), 0);

  // The frame: outline on columns and rows 20 and 379 where no trace or text
  // lies over it; the margins hold only labels.
  EXPECT_EQ(s.canvas.PixelAt(379, 100), clBlack);
  EXPECT_EQ(s.canvas.PixelAt(20, 150), clBlack);
  EXPECT_EQ(s.canvas.PixelAt(200, 379), clBlack);
  EXPECT_EQ(s.canvas.PixelAt(200, 20), clBlack);
  EXPECT_EQ(s.canvas.PixelAt(380, 100), clWhite);
  EXPECT_EQ(s.canvas.PixelAt(200, 380), clWhite);
  EXPECT_EQ(s.canvas.Pen(), (TPen{clBlack, TPenStyle::psSolid, 1}));
}

TEST(ResultPictureTest, RunningTheSameInputsTwiceGivesTheSamePicture) {
  PictureSurface once;
  once.Run(InitialFieldTexts());
  PictureSurface twice;
  twice.Run(InitialFieldTexts());
  twice.Run(InitialFieldTexts());
  EXPECT_TRUE(std::equal(once.canvas.Bits(), once.canvas.Bits() + 400 * 400, twice.canvas.Bits()));
}

TEST(ResultPictureTest, ANewFrameClearsOnlyInsideTheFrame) {
  PictureSurface s;
  // x2 = -5 cm starts the green trace at row 335; its dot reaches two
  // columns past the frame's edge into the margin.
  s.Run(DefaultsWith(TField::x2, "-5"));
  EXPECT_EQ(s.canvas.PixelAt(19, 335), clGreen);
  EXPECT_EQ(s.canvas.PixelAt(25, 335), clGreen);
  s.Run(InitialFieldTexts());
  EXPECT_EQ(s.canvas.PixelAt(19, 335), clGreen);
  EXPECT_EQ(s.canvas.PixelAt(25, 335), clWhite);
}

// The order of operations and the pen's colour afterwards are checked on the
// recording canvas; here, what the user sees of such a run and the next one.
TEST(ResultPictureTest, ATraceThatLeavesTheSixtyFourBitRangeLeavesAPartialPictureAndARedFrameNext) {
  PictureSurface s;
  EXPECT_THROW(s.Run(FaultsInTheRedTrace()), TFloatingPointFault);
  EXPECT_GT(s.CountOf(clRed), 0);
  EXPECT_EQ(s.CountOf(clGreen), 0);
  EXPECT_EQ(s.canvas.PixelAt(20, 150), clBlack);

  s.Run(InitialFieldTexts());
  EXPECT_EQ(s.canvas.PixelAt(20, 150), clRed);
  EXPECT_EQ(s.canvas.PixelAt(92, 30), clRed);  // a dot of the first vertical grid line
  EXPECT_GT(s.CountOf(clGreen), 0);
}

TEST(ResultPictureTest, AFaultInTheModelLeavesThePreviousPictureUntouched) {
  PictureSurface s;
  s.Run(InitialFieldTexts());
  const std::vector<std::uint32_t> before(s.canvas.Bits(), s.canvas.Bits() + 400 * 400);
  EXPECT_THROW(s.Run(DefaultsWith(TField::l, "0")), TFloatingPointFault);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), s.canvas.Bits()));
}

TEST(ResultPictureTest, TracesOutsideTheRangeAreDrawnOverTheMarginAndClippedAtTheEdge) {
  PictureSurface s;
  // 12 cm puts the red start at row 2, above the frame; 15 cm at row -25.
  s.Run(DefaultsWith(TField::x1, "12"));
  EXPECT_EQ(s.canvas.PixelAt(20, 2), clRed);
  PictureSurface far;
  far.Run(DefaultsWith(TField::x1, "15"));
  EXPECT_EQ(far.canvas.PixelAt(20, 0), clWhite);
  EXPECT_GT(far.CountOf(clRed, 0, 0, 400, 1), 0);  // the first line leaves through the top edge
}

}  // namespace
}  // namespace morvena
