#include "canvas/image_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "canvas/glyph_font.h"

namespace morvena {

namespace {

__extension__ using TInt128 = __int128;
__extension__ using TUInt128 = unsigned __int128;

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

TUInt128 Magnitude(TInt128 value) { return value < 0 ? static_cast<TUInt128>(-value) : static_cast<TUInt128>(value); }

// The steps of an integer line along its axes: `length` steps along the
// longer (major) axis, `rise` along the other, 0 <= rise <= length, length > 0.
// The line's pixel i lies i steps along the major axis and Offset(i) =
// i * rise / length, rounded to nearest with a tie rounded down (towards the
// start), along the minor one. With 64-bit end points both counts stay below
// 2^64, so every product below fits 128 bits unsigned.
struct TLineSteps {
  TUInt128 length = 1;
  TUInt128 rise = 0;

  // The first i whose Offset reaches k, or length + 1 when none does.
  // Offset(i) >= k exactly when 2 i rise > (2k - 1) length; the right side can
  // need 129 bits, so it is taken as 2 (k - 1) length + length.
  TUInt128 FirstReaching(TUInt128 k) const {
    if (k == 0) {
      return 0;
    }
    if (k > rise) {
      return length + 1;
    }
    const TUInt128 twice = (k - 1) * length;
    return twice / rise + (2 * (twice % rise) + length) / (2 * rise) + 1;
  }
};

// A line walked along its major axis, and the stretch of it that lies in a
// rectangle.
struct TLineWalk {
  bool xMajor = true;
  TInt128 major0 = 0;
  TInt128 minor0 = 0;
  int majorSign = 1;
  int minorSign = 1;
  TLineSteps steps;

  // Pixel indices first..last (inclusive) lie in [left, right] x [top, bottom];
  // empty when first > last.
  TInt128 first = 0;
  TInt128 last = -1;
};

// The pixels 0..lastIndex of the line from `from` to `to` (from != to) that
// lie in the rectangle, found without walking the rest of the line.
TLineWalk ClipLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, TInt128 lastIndex, TInt128 left,
                   TInt128 top, TInt128 right, TInt128 bottom) {
  TLineWalk walk;
  const TInt128 dx = toX - fromX;
  const TInt128 dy = toY - fromY;
  walk.xMajor = Magnitude(dx) >= Magnitude(dy);
  const TInt128 majorDelta = walk.xMajor ? dx : dy;
  const TInt128 minorDelta = walk.xMajor ? dy : dx;
  walk.major0 = walk.xMajor ? fromX : fromY;
  walk.minor0 = walk.xMajor ? fromY : fromX;
  walk.majorSign = majorDelta < 0 ? -1 : 1;
  walk.minorSign = minorDelta < 0 ? -1 : 1;
  walk.steps.length = Magnitude(majorDelta);
  walk.steps.rise = Magnitude(minorDelta);
  const TInt128 majorLow = walk.xMajor ? left : top;
  const TInt128 majorHigh = walk.xMajor ? right : bottom;
  const TInt128 minorLow = walk.xMajor ? top : left;
  const TInt128 minorHigh = walk.xMajor ? bottom : right;

  TInt128 first = 0;
  TInt128 last = lastIndex;
  if (walk.majorSign > 0) {
    first = std::max(first, majorLow - walk.major0);
    last = std::min(last, majorHigh - walk.major0);
  } else {
    first = std::max(first, walk.major0 - majorHigh);
    last = std::min(last, walk.major0 - majorLow);
  }
  // The offsets along the minor axis that land inside.
  TInt128 offsetLow = walk.minorSign > 0 ? minorLow - walk.minor0 : walk.minor0 - minorHigh;
  TInt128 offsetHigh = walk.minorSign > 0 ? minorHigh - walk.minor0 : walk.minor0 - minorLow;
  offsetLow = std::max<TInt128>(offsetLow, 0);
  offsetHigh = std::min(offsetHigh, static_cast<TInt128>(walk.steps.rise));
  if (first > last || offsetLow > offsetHigh) {
    return walk;
  }
  // Offset never decreases along the line, so the pixels with an offset in
  // range are one stretch of indices.
  first = std::max(first, static_cast<TInt128>(walk.steps.FirstReaching(static_cast<TUInt128>(offsetLow))));
  last = std::min(last, static_cast<TInt128>(walk.steps.FirstReaching(static_cast<TUInt128>(offsetHigh) + 1)) - 1);
  walk.first = first;
  walk.last = last;
  return walk;
}

// Calls visit(x, y, step) for the pixels walk.first + step, step = 0 ..
// walk.last - walk.first, of a clipped line, which all lie in the rectangle it
// was clipped to. TUnsigned holds twice the line's length.
template <typename TUnsigned, typename TVisit>
void WalkSteps(const TLineWalk& walk, TVisit visit) {
  const auto length = static_cast<TUnsigned>(walk.steps.length);
  const auto rise = static_cast<TUnsigned>(walk.steps.rise);
  const TUInt128 product = static_cast<TUInt128>(walk.first) * walk.steps.rise;
  auto remainder = static_cast<TUnsigned>(product % walk.steps.length);
  // The minor coordinate with the offset rounded down; within a pixel of the
  // surface, so it fits 64 bits.
  auto minorFloor = static_cast<std::int64_t>(walk.minor0 +
                                              walk.minorSign * static_cast<TInt128>(product / walk.steps.length));
  auto major = static_cast<std::int64_t>(walk.major0 + walk.majorSign * walk.first);
  const auto count = static_cast<std::int64_t>(walk.last - walk.first);
  for (std::int64_t step = 0; step <= count; ++step) {
    const std::int64_t minor = 2 * remainder > length ? minorFloor + walk.minorSign : minorFloor;
    if (walk.xMajor) {
      visit(major, minor, step);
    } else {
      visit(minor, major, step);
    }
    major += walk.majorSign;
    remainder += rise;
    if (remainder >= length) {
      remainder -= length;
      minorFloor += walk.minorSign;
    }
  }
}

template <typename TVisit>
void WalkLine(const TLineWalk& walk, TVisit visit) {
  if (walk.first > walk.last) {
    return;
  }
  // 64-bit steps for all but lines longer than 2^62 pixels.
  if (walk.steps.length < (TUInt128{1} << 62)) {
    WalkSteps<std::uint64_t>(walk, visit);
  } else {
    WalkSteps<TUInt128>(walk, visit);
  }
}

}  // namespace

TTextExtent TextExtent(std::string_view text) {
  const TGlyphFont& font = TGlyphFont::Instance();
  TTextExtent extent;
  extent.height = font.LineHeight();
  for (const char character : text) {
    extent.width += font.Glyph(static_cast<unsigned char>(character)).advance;
  }
  return extent;
}

TImageCanvas::TImageCanvas(int width, int height) : width_(width), height_(height) {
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
  const TGlyphFont& font = TGlyphFont::Instance();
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
