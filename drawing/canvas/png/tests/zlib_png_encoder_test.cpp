// The encoder on zlib alone (the Windows build's) writes the very bytes
// libpng writes: every size from a pixel to several IDAT chunks, every bit
// depth of a palette and full colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "canvas/image_canvas.h"
#include "canvas/png/png_writer.h"
#include "canvas/png/zlib_png_encoder.h"

namespace morvena {
namespace {

// A picture of `colours` colours in runs of varying length, as a plot is,
// with some noise so that the compressed data spans many blocks.
TImageCanvas Picture(int width, int height, int colours, std::uint32_t seed) {
  TImageCanvas canvas(width, height);
  std::uint32_t* pixel = canvas.Bits();
  std::uint32_t colour = 0xFFFFFF;
  for (std::int64_t i = 0; i < std::int64_t{width} * height; ++i) {
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % 23 == 0) colour = (seed >> 8) % static_cast<std::uint32_t>(colours) * 0x010305u;
    pixel[i] = 0xFF000000u | colour;
  }
  return canvas;
}

TEST(ZlibPngEncoderTest, WritesLibpngsBytes) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 2}, {15, 15}, {16, 16}, {40, 30}, {123, 7}, {400, 400}, {640, 480}, {1000, 1000}, {5000, 3}};
  for (const auto& [width, height] : sizes) {
    for (const int colours : {1, 2, 3, 5, 17, 256, 257, 5000}) {
      const TImageCanvas canvas = Picture(width, height, colours, static_cast<std::uint32_t>(width * 31 + colours));
      const std::string expected = EncodePng(canvas);
      ASSERT_EQ(EncodePngWithZlib(canvas), expected) << width << " x " << height << ", " << colours << " colours";
    }
  }
}

TEST(ZlibPngEncoderTest, WritesLibpngsBytesOfADrawnPlot) {
  TImageCanvas canvas(400, 400);
  canvas.SetPenColor(clRed);
  for (int i = 0; i < 100; ++i) {
    canvas.MoveTo({i * 4, 200 + (i * 37) % 150});
    canvas.LineTo({i * 4 + 4, 200 - (i * 53) % 150});
  }
  EXPECT_EQ(EncodePngWithZlib(canvas), EncodePng(canvas));
}

}  // namespace
}  // namespace morvena
