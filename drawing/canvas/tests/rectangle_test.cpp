// Rectangles: outline with the pen on the first and last-but-one column and
// row, fill with white inside, nothing on the right and bottom edges.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas_test_support.h"

namespace morvena {
namespace {

using testing::Flood;
using testing::PixelsOfColor;
using testing::TPixelSet;

// The frame of the plot, on a surface flooded blue beforehand so that both
// the white fill and the pixels left alone show.
TEST(RectangleTest, FrameCornersGiveOutlineOn20And379AndFill21To378) {
  TImageCanvas canvas(400, 400);
  Flood(canvas, clBlue);
  canvas.MoveTo({7, 9});
  canvas.Rectangle({20, 20}, {380, 380});

  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool inFrame = x >= 20 && x <= 379 && y >= 20 && y <= 379;
      const bool onOutline = inFrame && (x == 20 || x == 379 || y == 20 || y == 379);
      const TColor expected = onOutline ? clBlack : inFrame ? clWhite : clBlue;
      ASSERT_EQ(canvas.PixelAt(x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(canvas.PenPos(), (TPoint{7, 9}));
}

TEST(RectangleTest, CornersInAnyOrderGiveTheSameRectangle) {
  TImageCanvas reference(12, 12);
  reference.Rectangle({2, 3}, {9, 10});
  TImageCanvas swapped(12, 12);
  swapped.Rectangle({9, 3}, {2, 10});
  EXPECT_EQ(PixelsOfColor(swapped, clBlack), PixelsOfColor(reference, clBlack));
  EXPECT_EQ(PixelsOfColor(reference, clBlack).size(), 2u * 6u + 2u * 6u);
}

TEST(RectangleTest, WithoutAreaDrawsNothing) {
  TImageCanvas canvas(12, 12);
  Flood(canvas, clBlue);
  canvas.Rectangle({2, 3}, {2, 10});
  canvas.Rectangle({2, 3}, {9, 3});
  EXPECT_EQ(PixelsOfColor(canvas, clBlue).size(), 144u);
}

// A dotted pen runs its pattern on around the outline, clockwise from the
// top-left corner, with white in the gaps.
TEST(RectangleTest, DottedOutlineAlternatesAllAround) {
  TImageCanvas canvas(12, 12);
  Flood(canvas, clBlue);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.Rectangle({1, 2}, {9, 8});  // outline on columns 1 and 8, rows 2 and 7

  std::vector<std::pair<int, int>> clockwise;
  for (int x = 1; x < 8; ++x) clockwise.push_back({x, 2});
  for (int y = 2; y < 7; ++y) clockwise.push_back({8, y});
  for (int x = 8; x > 1; --x) clockwise.push_back({x, 7});
  for (int y = 7; y > 2; --y) clockwise.push_back({1, y});
  for (std::size_t k = 0; k < clockwise.size(); ++k) {
    const auto [x, y] = clockwise[k];
    EXPECT_EQ(canvas.PixelAt(x, y), k % 2 == 0 ? clBlack : clWhite) << "outline pixel " << k;
  }
  EXPECT_EQ(PixelsOfColor(canvas, clWhite).size(), clockwise.size() / 2 + 6u * 4u);
}

// Corners far outside: the visible outline and fill are where they would be.
TEST(RectangleTest, ClipsCornersFarOutside) {
  constexpr std::int64_t k62 = std::int64_t{1} << 62;
  TImageCanvas canvas(8, 6);
  Flood(canvas, clBlue);
  canvas.Rectangle({-k62, -k62}, {k62, 4});  // bottom outline on row 3
  TPixelSet white;
  TPixelSet black;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 3; ++y) white.insert({x, y});
    black.insert({x, 3});
  }
  EXPECT_EQ(PixelsOfColor(canvas, clWhite), white);
  EXPECT_EQ(PixelsOfColor(canvas, clBlack), black);
  EXPECT_EQ(PixelsOfColor(canvas, clBlue).size(), 16u);
}

}  // namespace
}  // namespace morvena
