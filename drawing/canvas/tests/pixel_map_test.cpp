// The PPM form of a canvas: the header names the size, and every pixel
// follows as red, green, blue, row after row from the top.

#include <gtest/gtest.h>

#include <string>

#include "canvas/image_canvas.h"
#include "canvas/pixel_map.h"

namespace morvena {
namespace {

TEST(PixelMapTest, HeaderThenEachPixelsRedGreenBlueRowByRow) {
  TImageCanvas canvas(3, 2);
  canvas.Bits()[1] = 0xFF112233u;  // top row, middle
  canvas.Bits()[5] = 0xFF0000FFu;  // bottom row, right: blue

  const std::string expected = std::string("P6\n3 2\n255\n")
                                   .append("\xFF\xFF\xFF" "\x11\x22\x33" "\xFF\xFF\xFF")
                                   .append("\xFF\xFF\xFF" "\xFF\xFF\xFF" "\x00\x00\xFF", 9);
  EXPECT_EQ(EncodePpm(canvas), expected);
}

TEST(PixelMapTest, AWideCanvasKeepsItsRowsApart) {
  TImageCanvas canvas(400, 1);
  canvas.Bits()[399] = 0xFF000000u;
  const std::string bytes = EncodePpm(canvas);
  ASSERT_EQ(bytes.size(), std::string("P6\n400 1\n255\n").size() + 1200);
  EXPECT_EQ(bytes.substr(bytes.size() - 6), std::string("\xFF\xFF\xFF\x00\x00\x00", 6));
}

}  // namespace
}  // namespace morvena
