#pragma once
// A picture of at most 256 colours as a palette, each pixel its index in the
// fewest bits the palette needs. A plot has four or five colours, so its
// file is a sixteenth of the bytes to compress that full colour would be,
// and compressing is most of the cost of writing it. Shared by the two PNG
// encoders (libpng's and the one on zlib alone), which must agree byte for
// byte.

#include <cstdint>
#include <vector>

#include "canvas/image_canvas.h"

namespace morvena::png_detail {

struct TPalette {
  std::vector<std::uint32_t> colours;  // 0xRRGGBB, in the order first met
  int bitDepth = 8;
};

constexpr std::size_t kMaxPaletteSize = 256;

// False when the picture has more colours than a palette holds.
bool FindPalette(const TImageCanvas& canvas, TPalette& palette);

// One row of pixels as palette indices packed at the palette's bit depth,
// the leftmost pixel in the highest bits of its byte, as PNG stores them.
void PackRow(const std::uint32_t* pixels, int width, const TPalette& palette, std::uint8_t* row);

}  // namespace morvena::png_detail
