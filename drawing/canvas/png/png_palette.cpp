#include "canvas/png/png_palette.h"

#include <algorithm>
#include <cstring>

namespace morvena::png_detail {
namespace {

constexpr std::uint32_t kColourBits = 0xFFFFFFu;
// Pixels compared at once while a run lasts: few enough for the compiler to
// keep in registers, many enough that the long runs of a plot's background
// cost a fraction of a comparison a pixel.
constexpr std::size_t kBlock = 8;

std::uint32_t ColourOf(std::uint32_t pixel) { return pixel & kColourBits; }

// Where `colour` stands in the palette; its size when it is not there.
std::size_t IndexOf(const TPalette& palette, std::uint32_t colour) {
  return static_cast<std::size_t>(std::find(palette.colours.begin(), palette.colours.end(), colour) -
                                  palette.colours.begin());
}

// The end of the run of `colour` that starts at `start`: the first pixel
// after it of another colour, or `count`.
std::size_t RunEnd(const std::uint32_t* pixels, std::size_t start, std::size_t count, std::uint32_t colour) {
  std::size_t i = start + 1;
  while (i + kBlock <= count) {
    std::uint32_t differs = 0;
    for (std::size_t k = 0; k < kBlock; ++k) differs |= (pixels[i + k] ^ colour) & kColourBits;
    if (differs != 0) break;
    i += kBlock;
  }
  while (i < count && ColourOf(pixels[i]) == colour) ++i;
  return i;
}

}  // namespace

bool FindPalette(const TImageCanvas& canvas, TPalette& palette) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  const std::uint32_t* pixels = canvas.Bits();
  for (std::size_t i = 0; i < count;) {
    const std::uint32_t colour = ColourOf(pixels[i]);
    if (IndexOf(palette, colour) == palette.colours.size()) {
      if (palette.colours.size() == kMaxPaletteSize) return false;
      palette.colours.push_back(colour);
    }
    i = RunEnd(pixels, i, count, colour);
  }
  const std::size_t size = palette.colours.size();
  palette.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  return true;
}

void PackRow(const std::uint32_t* pixels, int width, const TPalette& palette, std::uint8_t* row) {
  const int bits = palette.bitDepth;
  const int perByte = 8 / bits;
  std::uint8_t packed = 0;
  int filled = 0;
  const auto put = [&](std::uint8_t index) {
    packed = static_cast<std::uint8_t>(packed | (index << (8 - bits * (filled + 1))));
    if (++filled == perByte) {
      *row++ = packed;
      packed = 0;
      filled = 0;
    }
  };
  const auto count = static_cast<std::size_t>(width);
  for (std::size_t x = 0; x < count;) {
    const std::uint32_t colour = ColourOf(pixels[x]);
    const std::size_t end = RunEnd(pixels, x, count, colour);
    const auto index = static_cast<std::uint8_t>(IndexOf(palette, colour));
    std::size_t left = end - x;
    x = end;
    for (; left > 0 && filled != 0; --left) put(index);
    // Whole bytes of the run at once: the index repeated in each of them.
    const std::size_t bytes = left / static_cast<std::size_t>(perByte);
    if (bytes > 0) {
      const auto repeated = static_cast<std::uint8_t>(index * (0xFF / ((1 << bits) - 1)));
      std::memset(row, repeated, bytes);
      row += bytes;
      left -= bytes * static_cast<std::size_t>(perByte);
    }
    for (; left > 0; --left) put(index);
  }
  if (filled > 0) {
    *row = packed;
  }
}

}  // namespace morvena::png_detail
