#include "canvas/png/png_palette.h"

#include <algorithm>

namespace morvena::png_detail {
namespace {

std::uint32_t ColourOf(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

// Where `colour` stands in the palette; its size when it is not there.
std::size_t IndexOf(const TPalette& palette, std::uint32_t colour) {
  return static_cast<std::size_t>(std::find(palette.colours.begin(), palette.colours.end(), colour) -
                                  palette.colours.begin());
}

}  // namespace

bool FindPalette(const TImageCanvas& canvas, TPalette& palette) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  const std::uint32_t* pixels = canvas.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t colour = ColourOf(pixels[i]);
    if (i > 0 && colour == ColourOf(pixels[i - 1])) continue;
    if (IndexOf(palette, colour) < palette.colours.size()) continue;
    if (palette.colours.size() == kMaxPaletteSize) return false;
    palette.colours.push_back(colour);
  }
  const std::size_t size = palette.colours.size();
  palette.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  return true;
}

void PackRow(const std::uint32_t* pixels, int width, const TPalette& palette, std::uint8_t* row) {
  const int bits = palette.bitDepth;
  const int perByte = 8 / bits;
  std::uint32_t lastColour = ColourOf(pixels[0]);
  auto lastIndex = static_cast<std::uint8_t>(IndexOf(palette, lastColour));
  std::uint8_t packed = 0;
  int filled = 0;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t colour = ColourOf(pixels[x]);
    if (colour != lastColour) {
      lastColour = colour;
      lastIndex = static_cast<std::uint8_t>(IndexOf(palette, colour));
    }
    packed = static_cast<std::uint8_t>(packed | (lastIndex << (8 - bits * (filled + 1))));
    if (++filled == perByte) {
      *row++ = packed;
      packed = 0;
      filled = 0;
    }
  }
  if (filled > 0) {
    *row = packed;
  }
}

}  // namespace morvena::png_detail
