#include "canvas/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "canvas/glyph_font.h"
#include "canvas/image_canvas.h"
#include "canvas/line_walk.h"

namespace morvena {
namespace {

using line_walk::ClipLine;
using line_walk::Magnitude;
using line_walk::TInt128;
using line_walk::TUInt128;
using line_walk::TLineWalk;

// Thousandths of a pixel: every coordinate in the document is a whole number
// of them, computed in integers so that the same run gives the same bytes.
constexpr std::int64_t kMilli = 1000;
constexpr std::int64_t kHalf = kMilli / 2;

// Shapes are kept this many pixels beyond the surface, so that a stroke or a
// dot cut off at the edge shows exactly as an uncut one would.
constexpr int kClipMargin = 4;

// A two-tone layer takes at most this many shapes, which bounds the overlap
// checks of one shape.
constexpr std::size_t kMaxShapesPerTwoToneLayer = 256;

// n / d rounded to the nearest whole number, halves away from zero; d > 0.
TInt128 RoundedQuotient(TInt128 n, TInt128 d) {
  return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// a / b rounded down; b > 0.
TInt128 FloorQuotient(TInt128 a, TInt128 b) {
  const TInt128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

void AppendNumber(std::string& out, std::int64_t milli) {
  if (milli < 0) {
    out += '-';
  }
  const std::uint64_t magnitude = milli < 0 ? 0 - static_cast<std::uint64_t>(milli) : static_cast<std::uint64_t>(milli);
  out += std::to_string(magnitude / kMilli);
  std::uint64_t fraction = magnitude % kMilli;
  if (fraction != 0) {
    out += '.';
    for (std::uint64_t digit = kMilli / 10; fraction != 0; digit /= 10) {
      out += static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
}

void AppendPoint(std::string& out, char command, std::int64_t x, std::int64_t y) {
  out += command;
  AppendNumber(out, x);
  out += ' ';
  AppendNumber(out, y);
}

std::string ColorText(TColor color) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const unsigned shift : {0u, 8u, 16u}) {
    const unsigned channel = (color >> shift) & 0xFFu;
    text += kHex[channel >> 4];
    text += kHex[channel & 0xFu];
  }
  return text;
}

// One byte of text, read as a Latin-1 character, as XML character data.
// Control characters have no place in XML; they show as a replacement mark
// in their cell.
void AppendXmlCharacter(std::string& out, unsigned char character) {
  if (character == '&') {
    out += "&amp;";
  } else if (character == '<') {
    out += "&lt;";
  } else if (character == '>') {
    out += "&gt;";
  } else if (character < 0x20) {
    out += "\xEF\xBF\xBD";
  } else if (character < 0x80) {
    out += static_cast<char>(character);
  } else {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

// A point on a line, in thousandths of a pixel, with the line's pixel
// centres on whole pixels plus one half.
struct TMilliPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// The exact point `halfSteps` / 2 steps along a clipped line from its pixel
// `index`, moved by `centre` thousandths in both directions. It lies near
// the clipping rectangle, so it fits 64 bits.
TMilliPoint PointAlong(const TLineWalk& walk, TInt128 index, int halfSteps, std::int64_t centre) {
  const TUInt128 length = walk.steps.length;
  const TUInt128 rise = walk.steps.rise;
  const TUInt128 product = static_cast<TUInt128>(index) * rise;
  const auto whole = static_cast<TInt128>(product / length);
  // The rest of the offset, in units of 1 / (2 length): below 2^66.
  const TInt128 rest = 2 * static_cast<TInt128>(product % length) + halfSteps * static_cast<TInt128>(rise);
  const TInt128 twiceLength = 2 * static_cast<TInt128>(length);
  const TInt128 restWhole = FloorQuotient(rest, twiceLength);
  const TInt128 restMilli = RoundedQuotient((rest - restWhole * twiceLength) * kMilli, twiceLength);
  const TInt128 minorOffset = (whole + restWhole) * kMilli + restMilli;
  const TInt128 major = (walk.major0 + walk.majorSign * index) * kMilli + walk.majorSign * halfSteps * kHalf;
  const TInt128 minor = walk.minor0 * kMilli + walk.minorSign * minorOffset;
  const auto majorMilli = static_cast<std::int64_t>(major + centre);
  const auto minorMilli = static_cast<std::int64_t>(minor + centre);
  return walk.xMajor ? TMilliPoint{majorMilli, minorMilli} : TMilliPoint{minorMilli, majorMilli};
}

TInt128 StepCount(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY) {
  return static_cast<TInt128>(std::max(Magnitude(toX - fromX), Magnitude(toY - fromY)));
}

bool Overlap(std::int64_t lowA, std::int64_t highA, std::int64_t lowB, std::int64_t highB) {
  return lowA < highB && lowB < highA;
}

}  // namespace

TSvgCanvas::TSvgCanvas(int width, int height, TGlyphSourceAccess glyphs)
    : width_(width), height_(height), glyphs_(glyphs) {
  if (width < 1 || height < 1) {
    throw std::invalid_argument("an SVG canvas needs a width and height of at least 1 pixel, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
}

TSvgCanvas::TLayer& TSvgCanvas::PlainLayer(TColor color) {
  if (layers_.empty() || layers_.back().twoTone || layers_.back().color != color) {
    TLayer layer;
    layer.color = color;
    layers_.push_back(std::move(layer));
  }
  return layers_.back();
}

TSvgCanvas::TLayer& TSvgCanvas::TwoToneLayer(TColor over, TColor under, std::int64_t dash, const TBox& box) {
  bool fits = !layers_.empty();
  if (fits) {
    const TLayer& last = layers_.back();
    fits = last.twoTone && last.color == over && last.underColor == under && last.dash == dash &&
           last.boxes.size() < kMaxShapesPerTwoToneLayer &&
           std::none_of(last.boxes.begin(), last.boxes.end(), [&box](const TBox& taken) {
             return Overlap(box.left, box.right, taken.left, taken.right) &&
                    Overlap(box.top, box.bottom, taken.top, taken.bottom);
           });
  }
  if (!fits) {
    TLayer layer;
    layer.twoTone = true;
    layer.color = over;
    layer.underColor = under;
    layer.dash = dash;
    layers_.push_back(std::move(layer));
  }
  layers_.back().boxes.push_back(box);
  return layers_.back();
}

void TSvgCanvas::LineTo(TPoint to) {
  DrawLine(penPos_.x, penPos_.y, to.x, to.y, 0);
  penPos_ = to;
}

void TSvgCanvas::DrawLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int dotPhase) {
  const int width = std::clamp(pen_.width, 1, kMaxPenWidth);
  if (width > 1) {
    DrawWideLine(fromX, fromY, toX, toY, width);
  } else {
    DrawThinLine(fromX, fromY, toX, toY, dotPhase);
  }
}

void TSvgCanvas::DrawThinLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int dotPhase) {
  if (fromX == toX && fromY == toY) {
    return;
  }
  const TInt128 lastIndex = StepCount(fromX, fromY, toX, toY) - 1;
  const TLineWalk walk = ClipLine(fromX, fromY, toX, toY, lastIndex, -kClipMargin, -kClipMargin,
                                  width_ - 1 + kClipMargin, height_ - 1 + kClipMargin);
  if (walk.first > walk.last) {
    return;
  }
  // From the near edge of the first pixel to the far edge of the last one,
  // through the pixel centres.
  const TMilliPoint start = PointAlong(walk, walk.first, -1, kHalf);
  const TMilliPoint end = PointAlong(walk, walk.last, 1, kHalf);
  std::string segment;
  AppendPoint(segment, 'M', start.x, start.y);
  AppendPoint(segment, 'L', end.x, end.y);
  if (pen_.style != TPenStyle::psDot) {
    PlainLayer(pen_.color).lines += segment;
    return;
  }

  // A dash is one step along the line long: a pixel across for a level or
  // upright line, longer for a slanting one.
  const double slope = static_cast<double>(walk.steps.rise) / static_cast<double>(walk.steps.length);
  const auto dash =
      walk.steps.rise == 0 ? kMilli : static_cast<std::int64_t>(std::llround(std::sqrt(1.0 + slope * slope) * kMilli));
  const TBox box{std::min(start.x, end.x) - kHalf, std::min(start.y, end.y) - kHalf, std::max(start.x, end.x) + kHalf,
                 std::max(start.y, end.y) + kHalf};
  TLayer& layer = TwoToneLayer(pen_.color, brushColor_, dash, box);
  layer.lines += segment;
  // Pixel i is a dot when i + dotPhase is even; the dashes start at the first
  // dot.
  const TInt128 firstDot = (walk.first + dotPhase) % 2 == 0 ? walk.first : walk.first + 1;
  if (firstDot <= walk.last) {
    const TMilliPoint dashesStart = PointAlong(walk, firstDot, -1, kHalf);
    AppendPoint(layer.dashes, 'M', dashesStart.x, dashesStart.y);
    AppendPoint(layer.dashes, 'L', end.x, end.y);
  }
}

void TSvgCanvas::DrawWideLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int width) {
  // The brush of an odd width is centred on its pixel's centre, that of an
  // even width on its pixel's top-left corner.
  const std::int64_t centre = width % 2 == 1 ? kHalf : 0;
  const std::int64_t radius = std::int64_t{width} * kHalf;
  const TInt128 reach = width + kClipMargin;
  TLayer& layer = PlainLayer(pen_.color);
  if (fromX == toX && fromY == toY) {
    if (fromX < -reach || fromY < -reach || fromX > width_ + reach || fromY > height_ + reach) {
      return;
    }
    const auto x = static_cast<std::int64_t>(fromX) * kMilli + centre;
    const auto y = static_cast<std::int64_t>(fromY) * kMilli + centre;
    // A circle as two half-circle arcs.
    std::string& dots = layer.fills;
    AppendPoint(dots, 'M', x - radius, y);
    for (const std::int64_t across : {2 * radius, -2 * radius}) {
      dots += 'a';
      AppendNumber(dots, radius);
      dots += ' ';
      AppendNumber(dots, radius);
      dots += " 0 1 0 ";
      AppendNumber(dots, across);
      dots += " 0";
    }
    dots += 'z';
    return;
  }
  const TInt128 lastIndex = StepCount(fromX, fromY, toX, toY);
  const TLineWalk walk =
      ClipLine(fromX, fromY, toX, toY, lastIndex, -reach, -reach, width_ - 1 + reach, height_ - 1 + reach);
  if (walk.first > walk.last) {
    return;
  }
  const TMilliPoint start = PointAlong(walk, walk.first, 0, centre);
  const TMilliPoint end = PointAlong(walk, walk.last, 0, centre);
  std::string& lines = layer.wideLines[width];
  AppendPoint(lines, 'M', start.x, start.y);
  AppendPoint(lines, 'L', end.x, end.y);
}

void TSvgCanvas::FillPixels(TInt128 left, TInt128 top, TInt128 right, TInt128 bottom, TColor color,
                            std::string* path) {
  left = std::max<TInt128>(left, -kClipMargin);
  top = std::max<TInt128>(top, -kClipMargin);
  right = std::min<TInt128>(right, width_ - 1 + kClipMargin);
  bottom = std::min<TInt128>(bottom, height_ - 1 + kClipMargin);
  if (left > right || top > bottom) {
    return;
  }
  std::string& out = path != nullptr ? *path : PlainLayer(color).fills;
  AppendPoint(out, 'M', static_cast<std::int64_t>(left) * kMilli, static_cast<std::int64_t>(top) * kMilli);
  out += 'h';
  AppendNumber(out, static_cast<std::int64_t>(right + 1 - left) * kMilli);
  out += 'v';
  AppendNumber(out, static_cast<std::int64_t>(bottom + 1 - top) * kMilli);
  out += 'h';
  AppendNumber(out, -static_cast<std::int64_t>(right + 1 - left) * kMilli);
  out += 'z';
}

void TSvgCanvas::Rectangle(TPoint topLeft, TPoint bottomRight) {
  const TInt128 left = std::min(topLeft.x, bottomRight.x);
  const TInt128 right = std::max(topLeft.x, bottomRight.x);
  const TInt128 top = std::min(topLeft.y, bottomRight.y);
  const TInt128 bottom = std::max(topLeft.y, bottomRight.y);
  if (left == right || top == bottom) {
    return;
  }
  FillPixels(left + 1, top + 1, right - 2, bottom - 2, brushColor_);
  // The outline, clockwise, as the pixel canvas draws it.
  const TInt128 cornersX[4] = {left, right - 1, right - 1, left};
  const TInt128 cornersY[4] = {top, top, bottom - 1, bottom - 1};
  const TInt128 across = right - 1 - left;
  const TInt128 down = bottom - 1 - top;
  const int phases[4] = {0, static_cast<int>(across % 2), static_cast<int>((across + down) % 2),
                         static_cast<int>(down % 2)};
  for (int side = 0; side < 4; ++side) {
    const int next = (side + 1) % 4;
    DrawLine(cornersX[side], cornersY[side], cornersX[next], cornersY[next], phases[side]);
  }
}

void TSvgCanvas::TextOut(TPoint topLeft, std::string_view text) {
  const TGlyphSource& font = glyphs_();
  const TInt128 cellsLeft = topLeft.x;
  const TInt128 cellsTop = topLeft.y;
  const TInt128 cellsBottom = cellsTop + font.LineHeight() - 1;
  TInt128 cellsRight = cellsLeft - 1;
  for (const char character : text) {
    cellsRight += font.Glyph(static_cast<unsigned char>(character)).advance;
  }
  const TInt128 end = std::min<TInt128>(cellsRight + 1, std::numeric_limits<std::int64_t>::max());
  penPos_ = {static_cast<std::int64_t>(end), topLeft.y};

  const TInt128 visibleLeft = std::max<TInt128>(cellsLeft, -kClipMargin);
  const TInt128 visibleRight = std::min<TInt128>(cellsRight, width_ - 1 + kClipMargin);
  const TInt128 visibleTop = std::max<TInt128>(cellsTop, -kClipMargin);
  const TInt128 visibleBottom = std::min<TInt128>(cellsBottom, height_ - 1 + kClipMargin);
  if (visibleLeft > visibleRight || visibleTop > visibleBottom) {
    return;
  }
  const TBox box{static_cast<std::int64_t>(visibleLeft) * kMilli, static_cast<std::int64_t>(visibleTop) * kMilli,
                 static_cast<std::int64_t>(visibleRight + 1) * kMilli,
                 static_cast<std::int64_t>(visibleBottom + 1) * kMilli};
  TLayer& layer = TwoToneLayer(fontColor_, brushColor_, 0, box);
  FillPixels(cellsLeft, cellsTop, cellsRight, cellsBottom, brushColor_, &layer.fills);

  // Only the characters whose cells reach the visible part are written.
  std::string xs;
  std::string characters;
  TInt128 cellLeft = cellsLeft;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    const int advance = font.Glyph(byte).advance;
    if (cellLeft + advance > visibleLeft && cellLeft <= visibleRight) {
      if (!xs.empty()) {
        xs += ' ';
      }
      AppendNumber(xs, static_cast<std::int64_t>(cellLeft) * kMilli);
      AppendXmlCharacter(characters, byte);
    }
    cellLeft += advance;
  }
  if (characters.empty()) {
    return;
  }
  layer.texts += "<text x=\"" + xs + "\" y=\"";
  AppendNumber(layer.texts, static_cast<std::int64_t>(cellsTop + font.Ascent()) * kMilli);
  layer.texts += "\" fill=\"" + ColorText(fontColor_) + "\">" + characters + "</text>\n";
}

std::string TSvgCanvas::Document() const {
  const std::string width = std::to_string(width_);
  const std::string height = std::to_string(height_);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\" font-family=\"" + kFontFamily + "\" font-size=\"" +
         std::to_string(kFontPixelSize) + "\" xml:space=\"preserve\">\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  const auto path = [&svg](const std::string& d, const std::string& paint) {
    if (!d.empty()) {
      svg += "<path " + paint + " d=\"" + d + "\"/>\n";
    }
  };
  for (const TLayer& layer : layers_) {
    const std::string color = ColorText(layer.color);
    const std::string underColor = ColorText(layer.twoTone ? layer.underColor : layer.color);
    path(layer.fills, "fill=\"" + underColor + "\"");
    path(layer.lines, "fill=\"none\" stroke=\"" + underColor + "\"");
    if (!layer.dashes.empty()) {
      std::string dash;
      AppendNumber(dash, layer.dash);
      path(layer.dashes, "fill=\"none\" stroke=\"" + color + "\" stroke-dasharray=\"" + dash + "\"");
    }
    for (const auto& [penWidth, lines] : layer.wideLines) {
      path(lines, "fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + std::to_string(penWidth) +
                      "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
    }
    svg += layer.texts;
  }
  svg += "</svg>\n";
  return svg;
}

std::string SvgDocumentOf(int width, int height, const TDrawing& draw) {
  TSvgCanvas canvas(width, height);
  draw(canvas);
  return canvas.Document();
}

}  // namespace morvena
