#include "canvas/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "canvas/glyph_font.h"
#include "canvas/line_walk.h"

namespace morvena {

namespace {

using line_walk::ClipLine;
using line_walk::Magnitude;
using line_walk::TInt128;
using line_walk::TUInt128;
using line_walk::TLineWalk;
using line_walk::WalkLine;

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// A TColor keeps red in its low byte (0xBBGGRR), a pixel of the surface in
// its third (0xFFRRGGBB): each is the other with red and blue swapped, so one
// swap converts both ways.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t rgb) {
  return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

constexpr std::uint32_t PixelOf(TColor color) { return 0xFF000000u | SwapRedAndBlue(color); }

constexpr TColor ColorOf(std::uint32_t pixel) { return SwapRedAndBlue(pixel); }

static_assert(PixelOf(clRed) == 0xFFFF0000u && ColorOf(PixelOf(clGreen)) == clGreen);

}  // namespace

TTextExtent TextExtent(std::string_view text, TGlyphSourceAccess glyphs) {
  const TGlyphSource& font = glyphs();
  TTextExtent extent;
  extent.height = font.LineHeight();
  for (const char character : text) {
    extent.width += font.Glyph(static_cast<unsigned char>(character)).advance;
  }
  return extent;
}

TTextMetrics PixelCanvasTextMetrics(TGlyphSourceAccess glyphs) {
  return {[glyphs](std::string_view text) { return TextExtent(text, glyphs).width; }, TextExtent("", glyphs).height};
}

TImageCanvas::TImageCanvas(int width, int height, TGlyphSourceAccess glyphs)
    : width_(width), height_(height), glyphs_(glyphs) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("an image canvas needs a width and height of at least 1 pixel, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaqueWhite);
  rowLeft_.assign(static_cast<std::size_t>(height), std::numeric_limits<int>::max());
  rowRight_.assign(static_cast<std::size_t>(height), std::numeric_limits<int>::min());
}

TColor TImageCanvas::PixelAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " canvas");
  }
  const std::uint32_t pixel =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return ColorOf(pixel);
}

TImageCanvas::TUInt128 TImageCanvas::StepCount(TWidePoint from, TWidePoint to) {
  return std::max(Magnitude(to.x - from.x), Magnitude(to.y - from.y));
}

void TImageCanvas::LineTo(TPoint to) {
  DrawLine({penPos_.x, penPos_.y}, {to.x, to.y}, 0);
  penPos_ = to;
}

void TImageCanvas::DrawLine(TWidePoint from, TWidePoint to, int dotPhase) {
  const int width = std::clamp(pen_.width, 1, kMaxPenWidth);
  if (width > 1) {
    DrawWideLine(from, to, width);
  } else {
    DrawThinLine(from, to, dotPhase);
  }
}

void TImageCanvas::DrawThinLine(TWidePoint from, TWidePoint to, int dotPhase) {
  if (from.x == to.x && from.y == to.y) {
    return;
  }
  // The pixel at `to` is left out.
  const TInt128 lastIndex = static_cast<TInt128>(StepCount(from, to)) - 1;
  const TLineWalk walk = ClipLine(from.x, from.y, to.x, to.y, lastIndex, 0, 0, width_ - 1, height_ - 1);
  const std::uint32_t penPixel = PixelOf(pen_.color);
  if (pen_.style == TPenStyle::psDot) {
    const std::uint32_t gapPixel = PixelOf(brushColor_);
    // Pixel i of the line is a dot when i + dotPhase is even.
    const auto firstParity = static_cast<std::int64_t>((walk.first + dotPhase) % 2);
    WalkLine(walk, [&](std::int64_t x, std::int64_t y, std::int64_t step) {
      Row(static_cast<int>(y))[x] = (firstParity + step) % 2 == 0 ? penPixel : gapPixel;
    });
  } else {
    WalkLine(walk, [&](std::int64_t x, std::int64_t y, std::int64_t) { Row(static_cast<int>(y))[x] = penPixel; });
  }
}

// The brush w pixels across holds the pixels whose centres lie within w/2 of
// its centre. In doubled coordinates (u, v) = (2 dx + e, 2 dy + e), e = 1 for
// even w (whose centre is the top-left corner of the centre pixel), that is
// u^2 + v^2 <= w^2; each row's last column is found by an exact integer root.
const TImageCanvas::TRoundBrush& TImageCanvas::Brush(int width) {
  if (brush_.width == width) {
    return brush_;
  }
  brush_.width = width;
  brush_.low = -(width / 2);
  brush_.high = (width - 1) / 2;
  brush_.even = width % 2 == 0 ? 1 : 0;
  brush_.extent.clear();
  const std::int64_t square = std::int64_t{width} * width;
  for (int dy = brush_.low; dy <= brush_.high; ++dy) {
    const std::int64_t v = 2 * dy + brush_.even;
    const std::int64_t room = square - v * v;
    auto u = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    while (u * u > room) {
      --u;
    }
    while ((u + 1) * (u + 1) <= room) {
      ++u;
    }
    if ((u - brush_.even) % 2 != 0) {
      --u;  // u = 2 dx + e has the parity of e
    }
    brush_.extent.push_back(static_cast<int>((u - brush_.even) / 2));
  }
  return brush_;
}

void TImageCanvas::DrawWideLine(TWidePoint from, TWidePoint to, int width) {
  const TRoundBrush& brush = Brush(width);
  // Only brushes centred within reach of the surface touch it.
  const TInt128 left = -brush.high;
  const TInt128 top = -brush.high;
  const TInt128 right = TInt128{width_} - 1 - brush.low;
  const TInt128 bottom = TInt128{height_} - 1 - brush.low;

  // Along a line the brushes overlap, so each row's share of their union is
  // one run of pixels from its leftmost to its rightmost covered column.
  // Rows outside [touchedTop, touchedBottom] hold no run.
  int touchedTop = height_;
  int touchedBottom = -1;
  const auto stamp = [&](std::int64_t x, std::int64_t y, std::int64_t) {
    const auto firstRow = static_cast<int>(std::max<std::int64_t>(y + brush.low, 0));
    const auto lastRow = static_cast<int>(std::min<std::int64_t>(y + brush.high, height_ - 1));
    touchedTop = std::min(touchedTop, firstRow);
    touchedBottom = std::max(touchedBottom, lastRow);
    for (int row = firstRow; row <= lastRow; ++row) {
      const int extent = brush.extent[static_cast<std::size_t>(row - y - brush.low)];
      const auto runLeft = static_cast<int>(std::max<std::int64_t>(x - extent - brush.even, 0));
      const auto runRight = static_cast<int>(std::min<std::int64_t>(x + extent, width_ - 1));
      auto& leftmost = rowLeft_[static_cast<std::size_t>(row)];
      auto& rightmost = rowRight_[static_cast<std::size_t>(row)];
      leftmost = std::min(leftmost, runLeft);
      rightmost = std::max(rightmost, runRight);
    }
  };
  if (from.x == to.x && from.y == to.y) {
    if (from.x >= left && from.x <= right && from.y >= top && from.y <= bottom) {
      stamp(static_cast<std::int64_t>(from.x), static_cast<std::int64_t>(from.y), 0);
    }
  } else {
    const auto lastIndex = static_cast<TInt128>(StepCount(from, to));
    WalkLine(ClipLine(from.x, from.y, to.x, to.y, lastIndex, left, top, right, bottom), stamp);
  }
  const std::uint32_t penPixel = PixelOf(pen_.color);
  for (int row = touchedTop; row <= touchedBottom; ++row) {
    int& runLeft = rowLeft_[static_cast<std::size_t>(row)];
    int& runRight = rowRight_[static_cast<std::size_t>(row)];
    if (runLeft <= runRight) {
      std::fill(Row(row) + runLeft, Row(row) + runRight + 1, penPixel);
    }
    runLeft = std::numeric_limits<int>::max();
    runRight = std::numeric_limits<int>::min();
  }
}

void TImageCanvas::FillClipped(TInt128 left, TInt128 top, TInt128 right, TInt128 bottom, TColor color) {
  if (left > right || top > bottom || left >= width_ || top >= height_ || right < 0 || bottom < 0) {
    return;
  }
  const auto firstColumn = static_cast<int>(std::max<TInt128>(left, 0));
  const auto lastColumn = static_cast<int>(std::min<TInt128>(right, width_ - 1));
  const auto firstRow = static_cast<int>(std::max<TInt128>(top, 0));
  const auto lastRow = static_cast<int>(std::min<TInt128>(bottom, height_ - 1));
  const std::uint32_t pixel = PixelOf(color);
  for (int y = firstRow; y <= lastRow; ++y) {
    std::fill(Row(y) + firstColumn, Row(y) + lastColumn + 1, pixel);
  }
}

void TImageCanvas::Rectangle(TPoint topLeft, TPoint bottomRight) {
  const TInt128 left = std::min(topLeft.x, bottomRight.x);
  const TInt128 right = std::max(topLeft.x, bottomRight.x);
  const TInt128 top = std::min(topLeft.y, bottomRight.y);
  const TInt128 bottom = std::max(topLeft.y, bottomRight.y);
  if (left == right || top == bottom) {
    return;
  }
  FillClipped(left + 1, top + 1, right - 2, bottom - 2, brushColor_);
  // The outline, clockwise; a dotted pattern runs on from side to side.
  const TWidePoint corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  const TInt128 across = right - 1 - left;
  const TInt128 down = bottom - 1 - top;
  const int phases[4] = {0, static_cast<int>(across % 2), static_cast<int>((across + down) % 2),
                         static_cast<int>(down % 2)};
  for (int side = 0; side < 4; ++side) {
    DrawLine(corners[side], corners[(side + 1) % 4], phases[side]);
  }
}

void TImageCanvas::TextOut(TPoint topLeft, std::string_view text) {
  const TGlyphSource& font = glyphs_();
  const TInt128 cellsLeft = topLeft.x;
  const TInt128 cellsTop = topLeft.y;
  const TInt128 cellsBottom = cellsTop + font.LineHeight() - 1;
  TInt128 cellsRight = cellsLeft - 1;
  for (const char character : text) {
    cellsRight += font.Glyph(static_cast<unsigned char>(character)).advance;
  }
  FillClipped(cellsLeft, cellsTop, cellsRight, cellsBottom, brushColor_);
  // Glyphs are inked after every cell is filled, so one reaching into its
  // neighbour's cell keeps its ink; nothing is inked outside the cells.
  const TInt128 clipLeft = std::max<TInt128>(cellsLeft, 0);
  const TInt128 clipRight = std::min<TInt128>(cellsRight, width_ - 1);
  const TInt128 clipTop = std::max<TInt128>(cellsTop, 0);
  const TInt128 clipBottom = std::min<TInt128>(cellsBottom, height_ - 1);
  if (clipLeft <= clipRight && clipTop <= clipBottom) {
    const TInt128 baseline = cellsTop + font.Ascent();
    const std::uint32_t inkPixel = PixelOf(fontColor_);
    TInt128 cellLeft = cellsLeft;
    for (const char character : text) {
      const TGlyph& glyph = font.Glyph(static_cast<unsigned char>(character));
      for (int gy = 0; gy < glyph.height; ++gy) {
        const TInt128 y = baseline + glyph.top + gy;
        if (y < clipTop || y > clipBottom) {
          continue;
        }
        for (int gx = 0; gx < glyph.width; ++gx) {
          const TInt128 x = cellLeft + glyph.left + gx;
          if (x >= clipLeft && x <= clipRight && glyph.ink[static_cast<std::size_t>(gy * glyph.width + gx)] != 0) {
            Row(static_cast<int>(y))[static_cast<std::ptrdiff_t>(x)] = inkPixel;
          }
        }
      }
      cellLeft += glyph.advance;
    }
  }
  const TInt128 end = std::min<TInt128>(cellsRight + 1, std::numeric_limits<std::int64_t>::max());
  penPos_ = {static_cast<std::int64_t>(end), topLeft.y};
}

}  // namespace morvena
