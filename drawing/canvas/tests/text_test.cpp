// Text: white character cells at the given top-left, glyphs in black inside
// them on the baseline, and the current position at the right end.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "canvas/image_canvas.h"
#include "canvas_test_support.h"

namespace morvena {
namespace {

using testing::Flood;
using testing::PixelsOfColor;

// Liberation Sans at 11 pixels: the cell height is the ascender 10 plus the
// descender 3; digits are 6 pixels wide, "." and " " 3, "-" 4.
TEST(TextExtentTest, AddsTheAdvancesOfTheCharacters) {
  struct TExtentCase {
    const char* text;
    std::int64_t width;
  };
  for (const TExtentCase extentCase : {TExtentCase{"", 0}, TExtentCase{"0", 6}, TExtentCase{"100.0", 27},
                                       TExtentCase{"-1.3", 19}, TExtentCase{" ", 3}}) {
    EXPECT_EQ(TextExtent(extentCase.text), (TTextExtent{extentCase.width, 13})) << '"' << extentCase.text << '"';
  }
}

class TextOutTest : public ::testing::TestWithParam<std::string> {};

// Inside the cells every pixel is white or black, with some black; outside
// them nothing changes.
TEST_P(TextOutTest, FillsTheCellsAndInksOnlyInsideThem) {
  const std::string& text = GetParam();
  const TTextExtent extent = TextExtent(text);
  TImageCanvas canvas(120, 40);
  Flood(canvas, clBlue);
  canvas.TextOut({30, 12}, text);

  int inked = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inCells = x >= 30 && x < 30 + extent.width && y >= 12 && y < 12 + extent.height;
      const TColor color = canvas.PixelAt(x, y);
      if (inCells) {
        ASSERT_TRUE(color == clWhite || color == clBlack) << "at (" << x << ", " << y << ")";
        inked += color == clBlack ? 1 : 0;
      } else {
        ASSERT_EQ(color, clBlue) << "at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(canvas.PenPos(), (TPoint{30 + extent.width, 12}));
}

// A label as a test's name: "-1.3" is minus1point3, "T = 20 s" T_equals_20_s.
std::string LabelName(const ::testing::TestParamInfo<std::string>& test) {
  std::string name;
  for (const char c : test.param) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (c == '-') {
      name += "minus";
    } else if (c == '.') {
      name += "point";
    } else if (c == '=') {
      name += "equals";
    } else {
      name += '_';
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Labels, TextOutTest, ::testing::Values("-1.3", "100.0", "T = 20 s", "0.0", "-2.0"),
                         LabelName);

// Digits stand on the baseline: their lowest ink is the row above it, and
// their highest is well below the cell's top.
TEST(TextOutTest, DigitsStandOnTheBaseline) {
  TImageCanvas canvas(40, 30);
  canvas.TextOut({5, 8}, "0123456789");
  const auto black = PixelsOfColor(canvas, clBlack);
  ASSERT_FALSE(black.empty());
  int top = std::numeric_limits<int>::max();
  int bottom = std::numeric_limits<int>::min();
  for (const auto& [x, y] : black) {
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_EQ(bottom, 8 + 10 - 1);
  EXPECT_GE(top, 8 + 1);
}

// The cells cover what was drawn beneath, as the plot's labels do over the
// grid.
TEST(TextOutTest, CellsCoverEarlierDrawing) {
  TImageCanvas canvas(40, 30);
  canvas.SetPenColor(clRed);
  canvas.MoveTo({0, 14});
  canvas.LineTo({40, 14});
  canvas.TextOut({10, 8}, "0.0");
  const std::int64_t right = 10 + TextExtent("0.0").width;
  for (int x = 0; x < 40; ++x) {
    const TColor color = canvas.PixelAt(x, 14);
    if (x >= 10 && x < right) {
      EXPECT_NE(color, clRed) << "column " << x;
    } else {
      EXPECT_EQ(color, clRed) << "column " << x;
    }
  }
}

TEST(TextOutTest, ClipsAtTheEdgesAndHoldsThePositionAtThe64BitLimit) {
  TImageCanvas canvas(20, 10);
  Flood(canvas, clBlue);
  canvas.TextOut({-7, -4}, "100.0");
  EXPECT_EQ(canvas.PenPos(), (TPoint{20, -4}));
  // Cells cover columns -7 .. 19 and rows -4 .. 8: all of the surface but row 9.
  EXPECT_EQ(PixelsOfColor(canvas, clBlue).size(), 20u);

  constexpr std::int64_t kRightmost = std::numeric_limits<std::int64_t>::max();
  canvas.TextOut({kRightmost - 10, 3}, "100.0");
  EXPECT_EQ(canvas.PenPos(), (TPoint{kRightmost, 3}));
  canvas.TextOut({std::numeric_limits<std::int64_t>::min(), 3}, "1");
  EXPECT_EQ(PixelsOfColor(canvas, clBlue).size(), 20u);
}

}  // namespace
}  // namespace morvena
