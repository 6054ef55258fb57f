// The vector canvas held against the pixel canvas: the same calls, parsed
// and rendered by the tools a user opens the file with, cover the same
// pixels.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "canvas/glyph_font.h"
#include "canvas/image_canvas.h"
#include "canvas/svg_canvas.h"
#include "canvas/tests/svg_render.h"
#include "model/fault.h"
#include "plot/result_drawing.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

using testing::FirstLoneMatch;
using testing::TRgb;

constexpr int kSide = 400;

// Both canvases side by side, drawn with the same calls.
struct TSurfaces {
  explicit TSurfaces(int width = kSide, int height = kSide) : pixels(width, height), vector(width, height) {}

  TImageCanvas pixels;
  TSvgCanvas vector;
  Unit2 pixelPlot{Unit2::Following(pixels)};
  Unit2 vectorPlot{Unit2::Following(vector)};

  // Runs the texts on both; true when the run completed, false when it
  // faulted (on both, in the same place).
  bool Run(const TFieldTexts& texts) {
    return Draw([&](Unit2& plot, TCanvas& canvas) { RunAndDraw(texts, plot, canvas); });
  }

  template <typename TDrawing>
  bool Draw(TDrawing drawing) {
    bool pixelsCompleted = true;
    bool vectorCompleted = true;
    try {
      drawing(pixelPlot, pixels);
    } catch (const TFloatingPointFault&) {
      pixelsCompleted = false;
    }
    try {
      drawing(vectorPlot, vector);
    } catch (const TFloatingPointFault&) {
      vectorCompleted = false;
    }
    EXPECT_EQ(pixelsCompleted, vectorCompleted);
    return pixelsCompleted;
  }
};

TFieldTexts DefaultsWith(TField field, const char* text) {
  TFieldTexts texts = InitialFieldTexts();
  texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

bool IsRed(TRgb c) { return c.r == 255 && c.g == 0 && c.b == 0; }
bool IsGreen(TRgb c) { return c.r == 0 && c.g == 128 && c.b == 0; }
// A rendered stroke's edges blend with what lies beside them: a pixel that
// is mostly the colour, and one that has a clear tint of it.
bool MostlyRed(TRgb c) { return c.r >= 192 && c.g <= 96 && c.b <= 96; }
bool TintedRed(TRgb c) { return c.r - std::max(c.g, c.b) >= 40; }
bool MostlyGreen(TRgb c) { return c.g >= 96 && c.r <= 48 && c.b <= 48; }
bool TintedGreen(TRgb c) { return c.g - std::max(c.r, c.b) >= 24; }

// Every pixel the pixel canvas paints in the colour has a pixel tinted with
// it within one pixel in the rendering, and every pixel of the rendering
// that is mostly that colour has one of the pixel canvas's within one pixel.
void ExpectWithinOnePixel(const TImageCanvas& pixels, const TPngImage& rendered, const testing::TPixelTest& exact,
                          const testing::TPixelTest& mostly, const testing::TPixelTest& tinted, const char* colour) {
  ASSERT_EQ(rendered.width, pixels.Width());
  ASSERT_EQ(rendered.height, pixels.Height());
  const auto lonePixel = FirstLoneMatch(pixels, exact, rendered, tinted, pixels.Width(), pixels.Height());
  EXPECT_FALSE(lonePixel) << colour << " pixel (" << lonePixel->first << ", " << lonePixel->second
                          << ") of the pixel canvas has no " << colour << " near it in the rendering";
  const auto loneRendered = FirstLoneMatch(rendered, mostly, pixels, exact, pixels.Width(), pixels.Height());
  EXPECT_FALSE(loneRendered) << colour << " pixel (" << loneRendered->first << ", " << loneRendered->second
                             << ") of the rendering has no " << colour << " near it on the pixel canvas";
}

void ExpectTracesWithinOnePixel(const TImageCanvas& pixels, const TPngImage& rendered) {
  ExpectWithinOnePixel(pixels, rendered, IsRed, MostlyRed, TintedRed, "red");
  ExpectWithinOnePixel(pixels, rendered, IsGreen, MostlyGreen, TintedGreen, "green");
}

int CountOf(const TPngImage& image, const testing::TPixelTest& test) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) count += test(testing::RgbAt(image, x, y)) ? 1 : 0;
  }
  return count;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The path data of the one element filled with `colour`.
std::string FilledPathData(const std::string& document, const std::string& colour) {
  const std::string opening = "<path fill=\"" + colour + "\" d=\"";
  const std::size_t start = document.find(opening);
  if (start == std::string::npos) return "";
  const std::size_t data = start + opening.size();
  return document.substr(data, document.find('"', data) - data);
}

TEST(SvgCanvasTest, TheDefaultRunParsesRendersOnThePixelCanvasPicturesTracesAndMarksEveryPoint) {
  TSurfaces surfaces;
  ASSERT_TRUE(surfaces.Run(InitialFieldTexts()));
  const std::string document = surfaces.vector.Document();
  const testing::TSvgRenderer renderer;
  EXPECT_TRUE(renderer.Parses(document));
  const std::optional<TPngImage> rendered = renderer.Render(document);
  ASSERT_TRUE(rendered) << "rsvg-convert (package librsvg2-bin) failed";
  ExpectTracesWithinOnePixel(surfaces.pixels, *rendered);

  // Each trace is one path of lines and one of dots, a dot at each of its
  // 101 points, and the T text is text.
  for (const char* colour : {"#ff0000", "#008000"}) {
    EXPECT_EQ(Occurrences(document, colour), 2u) << colour;
    EXPECT_EQ(Occurrences(FilledPathData(document, colour), "M"), 101u) << colour;
  }
  EXPECT_NE(document.find(">T = 20 s</text>"), std::string::npos);
  EXPECT_NE(document.find("viewBox=\"0 0 400 400\""), std::string::npos);
  EXPECT_LT(document.size(), 30000u);
}

TEST(SvgCanvasTest, TheSameRunGivesTheSameBytes) {
  TSurfaces first;
  TSurfaces second;
  ASSERT_TRUE(first.Run(DefaultsWith(TField::x2, "-3")));
  ASSERT_TRUE(second.Run(DefaultsWith(TField::x2, "-3")));
  EXPECT_EQ(first.vector.Document(), second.vector.Document());
  TSurfaces other;
  ASSERT_TRUE(other.Run(InitialFieldTexts()));
  EXPECT_NE(first.vector.Document(), other.vector.Document());
}

TEST(SvgCanvasTest, AFaultingTraceLeavesThePartOfThePictureThePixelCanvasShowsAndColoursTheNextFrame) {
  TSurfaces surfaces;
  const testing::TSvgRenderer renderer;
  // A step of 1000 ms sends the red trace out of the 64-bit range.
  ASSERT_FALSE(surfaces.Run(DefaultsWith(TField::t, "1000")));
  std::optional<TPngImage> rendered = renderer.Render(surfaces.vector.Document());
  ASSERT_TRUE(rendered);
  ExpectTracesWithinOnePixel(surfaces.pixels, *rendered);
  EXPECT_GT(CountOf(*rendered, MostlyRed), 0);
  EXPECT_EQ(CountOf(*rendered, TintedGreen), 0);

  // The pen stays red, and the next frame is outlined in it on both.
  ASSERT_TRUE(surfaces.Run(InitialFieldTexts()));
  rendered = renderer.Render(surfaces.vector.Document());
  ASSERT_TRUE(rendered);
  ExpectTracesWithinOnePixel(surfaces.pixels, *rendered);
  EXPECT_TRUE(IsRed(testing::RgbAt(surfaces.pixels, 20, 150)));
  EXPECT_TRUE(MostlyRed(testing::RgbAt(*rendered, 20, 150)));
}

// Samples near the ends of the range a pixel can hold, and far beyond it
// (the trace then faults at its first such point): the document holds what
// is visible, not the distances.
TEST(SvgCanvasTest, FarPointsAreClippedLikeOnThePixelCanvasAndTheFileStaysSmall) {
  TSurfaces reference;
  ASSERT_TRUE(reference.Run(InitialFieldTexts()));
  const std::size_t ordinarySize = reference.vector.Document().size();
  const testing::TSvgRenderer renderer;

  for (const double far : {1e16, -1e16, 1e300}) {
    SCOPED_TRACE(far);
    TSampleArray wild{};
    TSampleArray calm{};
    for (std::size_t n = 0; n < wild.size(); ++n) {
      wild[n] = n > 40 && n % 3 == 1 ? (n % 2 == 0 ? far : -far) : 0.01 * static_cast<double>(n % 7);
      calm[n] = -0.005 * static_cast<double>(n % 5);
    }
    TSurfaces surfaces;
    const bool completed =
        surfaces.Draw([&](Unit2& plot, TCanvas& canvas) { DrawResult(plot, canvas, wild, calm, 20.0); });
    EXPECT_EQ(completed, far != 1e300);
    const std::string document = surfaces.vector.Document();
    EXPECT_LT(document.size(), ordinarySize + ordinarySize / 4);
    const std::optional<TPngImage> rendered = renderer.Render(document);
    ASSERT_TRUE(rendered);
    ExpectTracesWithinOnePixel(surfaces.pixels, *rendered);
    EXPECT_GT(CountOf(*rendered, MostlyRed), 100);
  }
}

// Lines along a row or a column, rectangles and dotted pens fall on whole
// pixels, so the rendering matches the pixel canvas pixel for pixel there;
// slanting and wide lines within a pixel.
TEST(SvgCanvasTest, LinesRectanglesAndDottedPensCoverThePixelCanvasPixels) {
  TSurfaces surfaces(64, 48);
  surfaces.Draw([](Unit2&, TCanvas& canvas) {
    // A red band for the dotted pens' white gaps to show on.
    canvas.SetPenColor(clRed);
    for (std::int64_t y = 4; y < 12; ++y) {
      canvas.MoveTo({2, y});
      canvas.LineTo({60, y});
    }
    canvas.SetPenColor(clBlack);
    canvas.SetPenStyle(TPenStyle::psDot);
    canvas.MoveTo({3, 6});
    canvas.LineTo({50, 6});
    canvas.MoveTo({20, 1});
    canvas.LineTo({20, 30});
    canvas.MoveTo({-5000000000000000000, 9});
    canvas.LineTo({5000000000000000001, 9});
    canvas.Rectangle({30, 14}, {41, 23});  // a dotted outline, its pattern running on round the corners
    canvas.SetPenStyle(TPenStyle::psSolid);
    canvas.SetPenColor(clBlue);
    canvas.Rectangle({44, 14}, {62, 46});
  });
  const std::optional<TPngImage> rendered = testing::TSvgRenderer().Render(surfaces.vector.Document());
  ASSERT_TRUE(rendered);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const TRgb expected = testing::RgbAt(surfaces.pixels, x, y);
      const TRgb got = testing::RgbAt(*rendered, x, y);
      EXPECT_TRUE(expected.r == got.r && expected.g == got.g && expected.b == got.b)
          << "(" << x << ", " << y << "): " << got.r << "," << got.g << "," << got.b << " instead of " << expected.r
          << "," << expected.g << "," << expected.b;
    }
  }

  TSurfaces slanting(64, 48);
  slanting.Draw([](Unit2&, TCanvas& canvas) {
    canvas.SetPenColor(clRed);
    canvas.MoveTo({3, 40});
    canvas.LineTo({60, 2});
    canvas.LineTo({-4000000000000000000, 3000000000000000000});
    canvas.SetPenColor(clGreen);
    canvas.SetPenWidth(4);
    canvas.MoveTo({5, 5});
    canvas.LineTo({30, 44});
    canvas.SetPenWidth(7);
    canvas.LineTo({50, 30});
    canvas.LineTo({50, 30});
  });
  const std::optional<TPngImage> slantingRendered = testing::TSvgRenderer().Render(slanting.vector.Document());
  ASSERT_TRUE(slantingRendered);
  ExpectTracesWithinOnePixel(slanting.pixels, *slantingRendered);
}

TEST(SvgCanvasTest, TextIsWrittenInItsCellsAndEscaped) {
  TSvgCanvas canvas(100, 40);
  canvas.TextOut({10, 5}, "a<b&c\xD7");
  const std::string document = canvas.Document();
  std::string xs;
  for (const std::string prefix : {"", "a", "a<", "a<b", "a<b&", "a<b&c"}) {
    xs += (xs.empty() ? "" : " ") + std::to_string(10 + TextExtent(prefix).width);
  }
  EXPECT_NE(document.find("<text x=\"" + xs + "\" y=\"15\" fill=\"#000000\">a&lt;b&amp;c\xC3\x97</text>"),
            std::string::npos)
      << document;
  EXPECT_EQ(canvas.PenPos(), (TPoint{10 + TextExtent("a<b&c\xD7").width, 5}));
  EXPECT_TRUE(testing::TSvgRenderer().Parses(document));
}

// One slanted line, one dotted line and one label, held to the byte. Each
// stroke runs from the near edge of its first pixel to the far edge of its
// last one through the pixel centres, so its ends lie half a step beyond
// them: 1/12 of a pixel across for the slope 1/6 (1.5 - 1/12 = 1.41666...
// and 1.5 + 5.5/6 = 2.41666...), 3/14 for the slope 3/7 (10.5 + 3/14 =
// 10.71428... and 10.5 - 6.5 * 3/7 = 7.71428...). The document gives each to
// the nearest thousandth. A dash of the dotted line is one step along it,
// sqrt(1 + (3/7)^2) = 1.08797... pixels, under which the line shows in the
// background colour. The label's cell is the T's advance wide and a line
// high, with the baseline at the font's ascent.
TEST(SvgCanvasTest, ASmallPictureIsExactlyThisText) {
  TSvgCanvas canvas(20, 12);
  canvas.SetPenColor(clRed);
  canvas.MoveTo({1, 1});
  canvas.LineTo({7, 2});
  canvas.SetPenColor(clGreen);
  canvas.SetPenStyle(TPenStyle::psDot);
  canvas.MoveTo({2, 10});
  canvas.LineTo({9, 7});
  canvas.TextOut({12, 0}, "T");
  EXPECT_EQ(canvas.Document(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"20\" height=\"12\" "
            "viewBox=\"0 0 20 12\" font-family=\"Liberation Sans\" font-size=\"11\" xml:space=\"preserve\">\n"
            "<rect width=\"20\" height=\"12\" fill=\"#ffffff\"/>\n"
            "<path fill=\"none\" stroke=\"#ff0000\" d=\"M1 1.417L7 2.417\"/>\n"
            "<path fill=\"none\" stroke=\"#ffffff\" d=\"M2 10.714L9 7.714\"/>\n"
            "<path fill=\"none\" stroke=\"#008000\" stroke-dasharray=\"1.088\" d=\"M2 10.714L9 7.714\"/>\n"
            "<path fill=\"#ffffff\" d=\"M12 0h6v13h-6z\"/>\n"
            "<text x=\"12\" y=\"10\" fill=\"#000000\">T</text>\n"
            "</svg>\n");
  const TGlyphSource& font = ProgramGlyphSource();
  EXPECT_EQ(font.Glyph('T').advance, 6);
  EXPECT_EQ(font.LineHeight(), 13);
  EXPECT_EQ(font.Ascent(), 10);
}

}  // namespace
}  // namespace morvena
