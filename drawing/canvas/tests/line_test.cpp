// Lines: which pixels they paint, the dotted pattern, wide pens, and exact
// clipping of coordinates far outside the surface.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "canvas/image_canvas.h"
#include "canvas_test_support.h"

namespace morvena {
namespace {

using testing::Flood;
using testing::PixelsOfColor;
using testing::TPixelSet;

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

struct TLineCase {
  const char* name;
  TPoint to;                    // from (10, 10)
  std::vector<TPoint> painted;  // in drawing order
};

// A case prints as what it is, in GoogleTest's list of tests and in a failure.
void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.name; }

class LineEndTest : public ::testing::TestWithParam<TLineCase> {};

// Every line leaves out the pixel it is drawn to, in each of the eight
// directions and in each octant. Along the longer axis there is one pixel a
// step; the other coordinate is rounded, a tie (the third pixel of a 4:1
// line, 0.5 off) staying on the start's side.
TEST_P(LineEndTest, PaintsFromTheStartAndLeavesOutTheEnd) {
  const TLineCase& lineCase = GetParam();
  TImageCanvas canvas(21, 21);
  canvas.MoveTo({10, 10});
  canvas.LineTo(lineCase.to);

  TPixelSet expected;
  for (const TPoint& p : lineCase.painted) {
    expected.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
  }
  EXPECT_EQ(PixelsOfColor(canvas, clBlack), expected);
  EXPECT_EQ(canvas.PenPos(), lineCase.to);
}

INSTANTIATE_TEST_SUITE_P(
    EightDirectionsAndOctants, LineEndTest,
    ::testing::Values(TLineCase{"Right", {14, 10}, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
                      TLineCase{"DownRight", {14, 14}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
                      TLineCase{"Down", {10, 14}, {{10, 10}, {10, 11}, {10, 12}, {10, 13}}},
                      TLineCase{"DownLeft", {6, 14}, {{10, 10}, {9, 11}, {8, 12}, {7, 13}}},
                      TLineCase{"Left", {6, 10}, {{10, 10}, {9, 10}, {8, 10}, {7, 10}}},
                      TLineCase{"UpLeft", {6, 6}, {{10, 10}, {9, 9}, {8, 8}, {7, 7}}},
                      TLineCase{"Up", {10, 6}, {{10, 10}, {10, 9}, {10, 8}, {10, 7}}},
                      TLineCase{"UpRight", {14, 6}, {{10, 10}, {11, 9}, {12, 8}, {13, 7}}},
                      TLineCase{"Octant1", {14, 11}, {{10, 10}, {11, 10}, {12, 10}, {13, 11}}},
                      TLineCase{"Octant2", {11, 14}, {{10, 10}, {10, 11}, {10, 12}, {11, 13}}},
                      TLineCase{"Octant3", {9, 14}, {{10, 10}, {10, 11}, {10, 12}, {9, 13}}},
                      TLineCase{"Octant4", {6, 11}, {{10, 10}, {9, 10}, {8, 10}, {7, 11}}},
                      TLineCase{"Octant5", {6, 9}, {{10, 10}, {9, 10}, {8, 10}, {7, 9}}},
                      TLineCase{"Octant6", {9, 6}, {{10, 10}, {10, 9}, {10, 8}, {9, 7}}},
                      TLineCase{"Octant7", {11, 6}, {{10, 10}, {10, 9}, {10, 8}, {11, 7}}},
                      TLineCase{"Octant8", {14, 9}, {{10, 10}, {11, 10}, {12, 10}, {13, 9}}},
                      TLineCase{"Slope2To5", {15, 12}, {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}}},
                      TLineCase{"ZeroLength", {10, 10}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LineTest, DrawsInThePenColourAndMovesThePenPosition) {
  TImageCanvas canvas(10, 10);
  canvas.SetPenColor(clRed);
  canvas.MoveTo({1, 2});
  canvas.LineTo({4, 2});
  canvas.LineTo({4, 5});
  EXPECT_EQ(PixelsOfColor(canvas, clRed), (TPixelSet{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(canvas.PenPos(), (TPoint{4, 5}));
  // The surface keeps the colour's bytes as 0xFFRRGGBB.
  EXPECT_EQ(canvas.Bits()[2 * 10 + 1], 0xFFFF0000u);
}

// Dotted: the 1st, 3rd, 5th ... pixel from the start in the pen colour, the
// others in the brush colour, white, over whatever was there.
TEST(DottedLineTest, AlternatesPenAndWhiteFromTheStart) {
  TImageCanvas canvas(20, 5);
  Flood(canvas, clBlue);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.MoveTo({2, 1});
  canvas.LineTo({12, 1});
  EXPECT_EQ(PixelsOfColor(canvas, clBlack), (TPixelSet{{2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}}));
  EXPECT_EQ(PixelsOfColor(canvas, clWhite), (TPixelSet{{3, 1}, {5, 1}, {7, 1}, {9, 1}, {11, 1}}));
  EXPECT_EQ(canvas.PixelAt(12, 1), clBlue);
}

TEST(DottedLineTest, CountsFromTheStartWhicheverWayItRuns) {
  TImageCanvas canvas(20, 5);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.MoveTo({12, 1});
  canvas.LineTo({2, 1});
  EXPECT_EQ(PixelsOfColor(canvas, clBlack), (TPixelSet{{12, 1}, {10, 1}, {8, 1}, {6, 1}, {4, 1}}));
}

// The pattern counts from the line's start even where that lies outside:
// a start an odd number of pixels left of column 0 puts a gap on it.
TEST(DottedLineTest, CountsFromAStartOutsideTheSurface) {
  struct TClippedDots {
    std::int64_t startX;
    TColor atColumn0;
  };
  for (const TClippedDots clipped : {TClippedDots{-3, clWhite}, TClippedDots{-4, clBlack},
                                     TClippedDots{kMin64, clBlack}, TClippedDots{kMin64 + 1, clWhite}}) {
    TImageCanvas canvas(10, 5);
    canvas.SetPenStyle(TPenStyle::psDot);
    canvas.MoveTo({clipped.startX, 2});
    canvas.LineTo({10, 2});
    const TColor other = clipped.atColumn0 == clBlack ? clWhite : clBlack;
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(canvas.PixelAt(x, 2), x % 2 == 0 ? clipped.atColumn0 : other)
          << "column " << x << " of the line from " << clipped.startX;
    }
  }
}

// Where dotted lines cross, the later line's dot or gap is what stays.
TEST(DottedLineTest, LaterLineWinsAtACrossing) {
  struct TCrossing {
    std::int64_t horizontalStart;
    TColor expected;
  };
  // The vertical red line has a dot on row 4; the black horizontal one has
  // a gap at column 5 when it starts at 0 and a dot when it starts at 1.
  for (const TCrossing crossing : {TCrossing{0, clWhite}, TCrossing{1, clBlack}}) {
    TImageCanvas canvas(11, 11);
    canvas.SetPenStyle(TPenStyle::psDot);
    canvas.SetPenColor(clRed);
    canvas.MoveTo({5, 0});
    canvas.LineTo({5, 10});
    ASSERT_EQ(canvas.PixelAt(5, 4), clRed);
    canvas.SetPenColor(clBlack);
    canvas.MoveTo({crossing.horizontalStart, 4});
    canvas.LineTo({10, 4});
    EXPECT_EQ(canvas.PixelAt(5, 4), crossing.expected) << "horizontal line from column " << crossing.horizontalStart;
  }
}

// The shape a zero-length line leaves with a pen w wide, drawn at (10, 10):
// "#" painted, "." not, over rows and columns 10 - w/2 onwards.
struct TDotCase {
  int width;
  std::vector<std::string> shape;
};

void PrintTo(const TDotCase& c, std::ostream* out) { *out << "width " << c.width; }

class DotTest : public ::testing::TestWithParam<TDotCase> {};

TEST_P(DotTest, ZeroLengthLineLeavesARoundDot) {
  const TDotCase& dotCase = GetParam();
  TImageCanvas canvas(21, 21);
  canvas.SetPenWidth(dotCase.width);
  canvas.MoveTo({10, 10});
  canvas.LineTo({10, 10});

  TPixelSet expected;
  const int origin = 10 - dotCase.width / 2;
  for (std::size_t row = 0; row < dotCase.shape.size(); ++row) {
    for (std::size_t column = 0; column < dotCase.shape[row].size(); ++column) {
      if (dotCase.shape[row][column] == '#') {
        expected.insert({origin + static_cast<int>(column), origin + static_cast<int>(row)});
      }
    }
  }
  EXPECT_EQ(PixelsOfColor(canvas, clBlack), expected);
  EXPECT_EQ(canvas.Pen().width, dotCase.width);
}

INSTANTIATE_TEST_SUITE_P(Widths, DotTest,
                         ::testing::Values(TDotCase{1, {}},  //
                                           TDotCase{2, {"##", "##"}},
                                           TDotCase{3, {"###", "###", "###"}},
                                           TDotCase{4, {".##.", "####", "####", ".##."}},
                                           TDotCase{5, {".###.", "#####", "#####", "#####", ".###."}},
                                           TDotCase{7, {"..###..", ".#####.", "#######", "#######", "#######",
                                                        ".#####.", "..###.."}}),
                         [](const auto& testInfo) { return "Width" + std::to_string(testInfo.param.width); });

// A wide pen stamps its brush on every pixel from the start to the end
// point, both included; dotted or not, it draws solid.
TEST(WideLineTest, StampsTheBrushAlongTheWholeLine) {
  for (const TPenStyle style : {TPenStyle::psSolid, TPenStyle::psDot}) {
    TImageCanvas canvas(16, 10);
    canvas.SetPenWidth(3);
    canvas.SetPenStyle(style);
    canvas.MoveTo({5, 5});
    canvas.LineTo({10, 5});
    TPixelSet expected;
    for (int y = 4; y <= 6; ++y) {
      for (int x = 4; x <= 11; ++x) {
        expected.insert({x, y});
      }
    }
    EXPECT_EQ(PixelsOfColor(canvas, clBlack), expected);
  }
}

// --- Clipping ---------------------------------------------------------------

__extension__ using TUInt128 = unsigned __int128;
__extension__ using TInt128 = __int128;

// The pixel i steps from `from` along the line to `to` (from != to), by the
// rule in the header, each coordinate on its own: the longer axis moves i,
// the other i * rise / length rounded to nearest, ties towards the start.
std::pair<TInt128, TInt128> ReferencePixel(TPoint from, TPoint to, TUInt128 i) {
  const TInt128 dx = TInt128{to.x} - from.x;
  const TInt128 dy = TInt128{to.y} - from.y;
  const auto adx = static_cast<TUInt128>(dx < 0 ? -dx : dx);
  const auto ady = static_cast<TUInt128>(dy < 0 ? -dy : dy);
  const bool xMajor = adx >= ady;
  const TUInt128 length = xMajor ? adx : ady;
  const TUInt128 rise = xMajor ? ady : adx;
  // floor((2 i rise + length - 1) / (2 length)): fits while |coordinates| <= 2^62
  const auto offset = static_cast<TInt128>((2 * i * rise + length - 1) / (2 * length));
  const TInt128 major = static_cast<TInt128>(i) * ((xMajor ? dx : dy) < 0 ? -1 : 1);
  const TInt128 minor = offset * ((xMajor ? dy : dx) < 0 ? -1 : 1);
  return xMajor ? std::pair{from.x + major, from.y + minor} : std::pair{from.x + minor, from.y + major};
}

TUInt128 StepCount(TPoint from, TPoint to) {
  const TInt128 dx = TInt128{to.x} - from.x;
  const TInt128 dy = TInt128{to.y} - from.y;
  const auto adx = static_cast<TUInt128>(dx < 0 ? -dx : dx);
  const auto ady = static_cast<TUInt128>(dy < 0 ? -dy : dy);
  return adx > ady ? adx : ady;
}

// The pixels i = first .. last of the unclipped line that fall on a
// width x height surface, computed one by one.
TPixelSet ReferenceVisible(TPoint from, TPoint to, TUInt128 first, TUInt128 last, int width, int height) {
  TPixelSet visible;
  for (TUInt128 i = first; i <= last; ++i) {
    const auto [x, y] = ReferencePixel(from, to, i);
    if (x >= 0 && x < width && y >= 0 && y < height) {
      visible.insert({static_cast<int>(x), static_cast<int>(y)});
    }
  }
  return visible;
}

TPixelSet Drawn(TPoint from, TPoint to, int width, int height, int penWidth = 1) {
  TImageCanvas canvas(width, height);
  canvas.SetPenWidth(penWidth);
  canvas.MoveTo(from);
  canvas.LineTo(to);
  EXPECT_EQ(canvas.PenPos(), to);
  return PixelsOfColor(canvas, clBlack);
}

// Lines that run in across each edge of a 10 x 8 surface: the pixels before
// the edge are dropped, the rest are where they would be.
TEST(LineClipTest, EntersAcrossEachEdge) {
  struct TEdgeCase {
    TPoint from;
    TPoint to;
    TPixelSet painted;
  };
  const TEdgeCase cases[] = {
      {{-5, 3}, {4, 3}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
      {{14, 3}, {6, 3}, {{9, 3}, {8, 3}, {7, 3}}},
      {{2, -6}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
      {{2, 20}, {2, 5}, {{2, 7}, {2, 6}}},
      {{-3, -3}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
  };
  for (const TEdgeCase& edge : cases) {
    TImageCanvas canvas(10, 8);
    canvas.MoveTo(edge.from);
    canvas.LineTo(edge.to);
    EXPECT_EQ(PixelsOfColor(canvas, clBlack), edge.painted)
        << "from (" << edge.from.x << ", " << edge.from.y << ") to (" << edge.to.x << ", " << edge.to.y << ")";
  }
}

constexpr int kClipWidth = 60;
constexpr int kClipHeight = 40;

// Lines of moderate length with their ends anywhere around the surface: the
// canvas paints exactly the visible part of the line walked pixel by pixel.
TEST(LineClipTest, MatchesTheUnclippedLineWalkedPixelByPixel) {
  std::mt19937_64 random(20240601);
  for (const std::int64_t reach : {std::int64_t{100}, std::int64_t{3000}, std::int64_t{200000}}) {
    std::uniform_int_distribution<std::int64_t> coordinate(-reach, reach);
    for (int n = 0; n < 60; ++n) {
      const TPoint from{coordinate(random), coordinate(random)};
      const TPoint to{coordinate(random), coordinate(random)};
      if (from == to) {
        continue;
      }
      EXPECT_EQ(Drawn(from, to, kClipWidth, kClipHeight),
                ReferenceVisible(from, to, 0, StepCount(from, to) - 1, kClipWidth, kClipHeight))
          << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
    }
  }
}

// Lines to points at about 2^40 and 2^62: the reference looks only at the
// steps whose longer-axis coordinate lies on the surface, one by one.
TEST(LineClipTest, MatchesTheUnclippedLineFarOutside) {
  constexpr std::int64_t k40 = std::int64_t{1} << 40;
  constexpr std::int64_t k62 = std::int64_t{1} << 62;
  struct TFarCase {
    TPoint from;
    TPoint to;
  };
  const TFarCase cases[] = {
      {{-k40, -k40 / 3}, {k40, k40 / 3 + 17}},           // across the surface, shallow
      {{30, 20}, {k40, 7}},                              // from the surface to far right
      {{-k40, 3 * k40}, {25, 12}},                       // from far up-left, steep
      {{-k62, -k62 + 7}, {k62 - 3, k62}},                // almost diagonal, end to end
      {{5 - k62 / 1000, -k62}, {k62 / 1000 + 90, k62}},  // almost vertical
      {{k62, 11}, {-k62, 31}},                           // almost horizontal, right to left
      {{17, 23}, {-k62, k62 - 12345}},                   // from the surface out
      {{-k62, 5}, {-k62 + 1000, 5000}},                  // never near the surface
  };
  for (const TFarCase& far : cases) {
    const TInt128 dx = TInt128{far.to.x} - far.from.x;
    const TInt128 dy = TInt128{far.to.y} - far.from.y;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const TInt128 start = xMajor ? far.from.x : far.from.y;
    const TInt128 delta = xMajor ? dx : dy;
    const int extent = xMajor ? kClipWidth : kClipHeight;
    // Steps i whose longer-axis coordinate start +- i lies in [0, extent).
    TInt128 first = delta > 0 ? -start : start - (extent - 1);
    TInt128 last = first + extent - 1;
    first = first < 0 ? 0 : first;
    const TInt128 lastStep = static_cast<TInt128>(StepCount(far.from, far.to)) - 1;
    last = last > lastStep ? lastStep : last;
    const TPixelSet expected =
        first > last ? TPixelSet{}
                     : ReferenceVisible(far.from, far.to, static_cast<TUInt128>(first), static_cast<TUInt128>(last),
                                        kClipWidth, kClipHeight);
    EXPECT_EQ(Drawn(far.from, far.to, kClipWidth, kClipHeight), expected)
        << "from (" << far.from.x << ", " << far.from.y << ") to (" << far.to.x << ", " << far.to.y << ")";
  }
}

// Lines across the whole 64-bit range, whose pixels can be counted by hand.
// Each finishes at once: the work is bounded by the surface, not the length.
TEST(LineClipTest, LinesAcrossTheWhole64BitRange) {
  TPixelSet row5;
  TPixelSet row2;
  TPixelSet diagonal;
  TPixelSet antiDiagonal;
  for (int x = 0; x < kClipWidth; ++x) {
    row5.insert({x, 5});
    row2.insert({x, 2});
  }
  for (int k = 0; k < kClipHeight; ++k) {
    diagonal.insert({k, k});
    antiDiagonal.insert({k, 39 - k});
  }
  EXPECT_EQ(Drawn({kMin64, 5}, {kMax64, 5}, kClipWidth, kClipHeight), row5);
  EXPECT_EQ(Drawn({kMax64, 5}, {kMin64, 5}, kClipWidth, kClipHeight), row5);
  EXPECT_EQ(Drawn({kMin64, kMin64}, {kMax64, kMax64}, kClipWidth, kClipHeight), diagonal);
  // x + y = (-2^63 + 40) + (2^63 - 1) = 39 all the way.
  EXPECT_EQ(Drawn({kMin64 + 40, kMax64}, {kMax64, kMin64 + 40}, kClipWidth, kClipHeight), antiDiagonal);
  // Rising 3 over 2^64 - 1 steps: at column x the exact offset is
  // 3 (2^63 + x) / (2^64 - 1), just above 1.5, so every column rounds to row 2.
  EXPECT_EQ(Drawn({kMin64, 0}, {kMax64, 3}, kClipWidth, kClipHeight), row2);
  EXPECT_EQ(Drawn({kMin64, kMin64}, {kMax64, kMin64}, kClipWidth, kClipHeight), TPixelSet{});
}

// A wide pen is clipped the same way: its brushes along the visible part.
TEST(LineClipTest, WideLineMatchesItsStampsWalkedPixelByPixel) {
  constexpr int kPenWidth = 5;
  std::mt19937_64 random(77);
  std::uniform_int_distribution<std::int64_t> coordinate(-5000, 5000);
  for (int n = 0; n < 40; ++n) {
    const TPoint from{coordinate(random), coordinate(random)};
    const TPoint to{coordinate(random), coordinate(random)};
    if (from == to) {
      continue;
    }
    TPixelSet expected;
    for (TUInt128 i = 0; i <= StepCount(from, to); ++i) {
      const auto [cx, cy] = ReferencePixel(from, to, i);
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          const TInt128 x = cx + dx;
          const TInt128 y = cy + dy;
          if (4 * (dx * dx + dy * dy) <= kPenWidth * kPenWidth && x >= 0 && x < kClipWidth && y >= 0 &&
              y < kClipHeight) {
            expected.insert({static_cast<int>(x), static_cast<int>(y)});
          }
        }
      }
    }
    EXPECT_EQ(Drawn(from, to, kClipWidth, kClipHeight, kPenWidth), expected)
        << "from (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")";
  }
}

TEST(LineClipTest, WideLineAcrossTheWhole64BitRange) {
  TPixelSet band;
  for (int x = 0; x < kClipWidth; ++x) {
    for (int y = 3; y <= 7; ++y) {
      band.insert({x, y});
    }
  }
  EXPECT_EQ(Drawn({kMin64, 5}, {kMax64, 5}, kClipWidth, kClipHeight, 5), band);
  EXPECT_EQ(Drawn({kMin64, kMax64}, {kMax64, kMax64}, kClipWidth, kClipHeight, kMaxPenWidth * 2), TPixelSet{});
}

TEST(CanvasTest, StartsWhiteWithTheDefaultPen) {
  const TImageCanvas canvas(3, 2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(canvas.Bits()[i], 0xFFFFFFFFu);
  }
  EXPECT_EQ(canvas.Pen(), (TPen{clBlack, TPenStyle::psSolid, 1}));
  EXPECT_EQ(canvas.PenPos(), (TPoint{0, 0}));
}

TEST(CanvasTest, RejectsAnEmptySurfaceAndPixelsOutsideIt) {
  EXPECT_THROW(TImageCanvas(0, 5), std::invalid_argument);
  EXPECT_THROW(TImageCanvas(5, -1), std::invalid_argument);
  const TImageCanvas canvas(3, 2);
  EXPECT_THROW((void)canvas.PixelAt(3, 0), std::out_of_range);
  EXPECT_THROW((void)canvas.PixelAt(0, -1), std::out_of_range);
}

}  // namespace
}  // namespace morvena
