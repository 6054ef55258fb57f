// The analysis plots: round axes whose labels stay short, time in seconds
// along x, and every label and title inside the picture, clear of the plotted
// area and of each other, for runs from the ordinary to the wild; drawn and
// measured in the pixel canvas's font.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_analysis.h"
#include "analysis_plot/analysis_plots.h"
#include "analysis_plot/plot_axis.h"
#include "canvas/image_canvas.h"
#include "run/tests/field_texts.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

constexpr TSurfaceSize kSize{340, 190};

// The pixel canvas, with every text written on it kept.
class TTextKeepingCanvas final : public TCanvas {
 public:
  TImageCanvas pixels{kSize.width, kSize.height};
  std::vector<std::string> texts;

  const TPen& Pen() const override { return pixels.Pen(); }
  void SetPenColor(TColor color) override { pixels.SetPenColor(color); }
  void SetPenStyle(TPenStyle style) override { pixels.SetPenStyle(style); }
  void SetPenWidth(int width) override { pixels.SetPenWidth(width); }
  TPoint PenPos() const override { return pixels.PenPos(); }
  void MoveTo(TPoint to) override { pixels.MoveTo(to); }
  void LineTo(TPoint to) override { pixels.LineTo(to); }
  void Rectangle(TPoint topLeft, TPoint bottomRight) override { pixels.Rectangle(topLeft, bottomRight); }
  void TextOut(TPoint topLeft, std::string_view text) override {
    texts.emplace_back(text);
    pixels.TextOut(topLeft, text);
  }
};

// At rest, so that even the longest step of 2147483647 ms completes.
TFieldTexts LongestStepAtRest() {
  TFieldTexts texts = DefaultsWith(TField::t, "2147483647");
  texts[static_cast<std::size_t>(TField::x1)] = "0";
  return texts;
}

struct TDrawnOnCanvas {
  TDrawnPlot plot;
  TTextKeepingCanvas canvas;
};

enum class TPlotKind { kEnergyDrift, kDeviation, kEnergyShares, kModeSwings };

void DrawInto(TDrawnOnCanvas& drawn, TPlotKind kind, const TRunResult& run) {
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  switch (kind) {
    case TPlotKind::kEnergyDrift:
      drawn.plot = DrawEnergyDriftPlot(drawn.canvas, kSize, PixelCanvasTextMetrics(), run, analysis);
      break;
    case TPlotKind::kDeviation:
      drawn.plot = DrawDeviationPlot(drawn.canvas, kSize, PixelCanvasTextMetrics(), run, analysis);
      break;
    case TPlotKind::kEnergyShares:
      drawn.plot = DrawEnergySharesPlot(drawn.canvas, kSize, PixelCanvasTextMetrics(), run);
      break;
    case TPlotKind::kModeSwings:
      drawn.plot = DrawModeSwingsPlot(drawn.canvas, kSize, PixelCanvasTextMetrics(), run, analysis, true);
      break;
  }
}

bool Covers(const TDrawnPlot& plot, int x, int y) {
  const TPlotRect pixel{x, y, 1, 1};
  if (plot.area.Contains(pixel)) return true;
  for (const TPlotText& text : plot.texts) {
    if (text.rect.Contains(pixel)) return true;
  }
  return false;
}

TEST(AnalysisPlots, AxesAreRoundAndCountInAPowerOfTenWhenLarge) {
  using L = std::vector<std::string>;
  const struct {
    const char* name;
    double low;
    double high;
    int ticks;
    L labels;
    int exponent;
  } cases[] = {
      {"ten seconds", 0.0, 9.9, 6, L{"0", "2", "4", "6", "8", "10"}, 0},
      {"per cent", -6.687, 6.687, 5, L{"-10", "-5", "0", "5", "10"}, 0},
      {"tenths", -0.3, 0.3, 4, L{"-0.4", "-0.2", "0", "0.2", "0.4"}, 0},
      {"a growing run's drift", -3.2e15, 3.2e15, 4, L{"-5", "0", "5"}, 15},
      {"a tiny deviation", -4.1e-9, 4.1e-9, 4, L{"-5", "0", "5"}, -9},
      {"the double range", -1e300, 1e300, 3, L{"-1", "0", "1"}, 300},
      {"nothing to span", 0.0, 0.0, 3, L{"-0.5", "0", "0.5"}, 0},
      {"negative time step", -9.9, 0.0, 6, L{"-10", "-8", "-6", "-4", "-2", "0"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TAxisScale axis = NiceAxis(c.low, c.high, c.ticks);
    EXPECT_EQ(axis.labels, c.labels);
    EXPECT_EQ(axis.exponent, c.exponent);
    EXPECT_TRUE(axis.low <= c.low && axis.high >= c.high);
  }
}

TEST(AnalysisPlots, LabelsFitInTheMarginsOfEveryPlot) {
  const struct {
    const char* name;
    TFieldTexts fields;
  } runs[] = {
      {"initial values", InitialFieldTexts()},
      {"a step beyond the stable limit", DefaultsWith(TField::t, "366")},
      {"growth far beyond the stable limit", DefaultsWith(TField::t, "1000")},
      {"a step of 1 ms", DefaultsWith(TField::t, "1")},
      {"a negative step", DefaultsWith(TField::t, "-100")},
      {"no step", DefaultsWith(TField::t, "0")},
      {"the longest step", LongestStepAtRest()},
      {"a negative mass", DefaultsWith(TField::m1, "-3000")},
  };
  const TPlotRect picture{0, 0, kSize.width, kSize.height};
  for (const auto& r : runs) {
    const TRunResult run = ComputeRun(r.fields);
    for (const TPlotKind kind :
         {TPlotKind::kEnergyDrift, TPlotKind::kDeviation, TPlotKind::kEnergyShares, TPlotKind::kModeSwings}) {
      TDrawnOnCanvas drawn;
      DrawInto(drawn, kind, run);
      const TDrawnPlot& plot = drawn.plot;
      SCOPED_TRACE(std::string(r.name) + ", " + plot.yTitle);
      EXPECT_TRUE(plot.area.width > kSize.width / 2 && plot.area.height > kSize.height / 3);
      EXPECT_EQ(plot.xTitle.rfind("t, ", 0), 0u) << plot.xTitle;

      std::vector<std::string> reported;
      for (std::size_t i = 0; i < plot.texts.size(); ++i) {
        const TPlotText& text = plot.texts[i];
        reported.push_back(text.text);
        EXPECT_TRUE(picture.Contains(text.rect)) << "'" << text.text << "' leaves the picture";
        EXPECT_FALSE(text.rect.Intersects(plot.area)) << "'" << text.text << "' runs into the plot";
        for (std::size_t j = i + 1; j < plot.texts.size(); ++j) {
          EXPECT_FALSE(text.rect.Intersects(plot.texts[j].rect))
              << "'" << text.text << "' overlaps '" << plot.texts[j].text << "'";
        }
        for (const char c : text.text) {
          EXPECT_NE(kAnalysisPlotCharacters.find(c), std::string_view::npos)
              << "'" << text.text << "' prints a character outside the list";
        }
      }
      // What the plot says it wrote is what reached the canvas, and nothing
      // was drawn outside the plot area and those texts.
      EXPECT_EQ(drawn.canvas.texts, reported);
      for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x) {
          if (!Covers(plot, x, y)) {
            ASSERT_EQ(drawn.canvas.pixels.PixelAt(x, y), clWhite) << x << "," << y;
          }
        }
      }
      for (const auto* labels : {&plot.xLabels, &plot.yLabels}) {
        for (const std::string& label : *labels) EXPECT_LE(label.size(), 5u) << label;
      }
    }
  }
}

TEST(AnalysisPlots, TimeRunsInSeconds) {
  // 100 steps of 100 ms: ten seconds.
  const TRunResult run = ComputeRun(InitialFieldTexts());
  TDrawnOnCanvas deviation;
  DrawInto(deviation, TPlotKind::kDeviation, run);
  EXPECT_EQ(deviation.plot.xTitle, "t, s");
  EXPECT_EQ(deviation.plot.xLabels.front(), "0");
  EXPECT_EQ(deviation.plot.xLabels.back(), "10");

  TDrawnOnCanvas shares;
  DrawInto(shares, TPlotKind::kEnergyShares, run);
  EXPECT_EQ(shares.plot.yTitle, "energy, J");
  EXPECT_EQ(shares.plot.xLabels.back(), "10");

  // A step of 2147483647 ms: the axis counts in a power of ten of seconds.
  TDrawnOnCanvas wide;
  DrawInto(wide, TPlotKind::kEnergyShares, ComputeRun(LongestStepAtRest()));
  EXPECT_EQ(wide.plot.xTitle, "t, \xD7" "10^8 s");
}

TEST(AnalysisPlots, EachLineInItsOwnColourOnAFreshPicture) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  TDrawnOnCanvas shares;
  // Whatever was on the canvas before is gone.
  shares.canvas.SetPenColor(clRed);
  shares.canvas.Rectangle({0, 0}, {kSize.width, kSize.height});
  DrawInto(shares, TPlotKind::kEnergyShares, run);
  std::vector<TColor> seen;
  for (int y = 0; y < kSize.height; ++y) {
    for (int x = 0; x < kSize.width; ++x) {
      const TColor color = shares.canvas.pixels.PixelAt(x, y);
      if (shares.plot.area.Contains({x, y, 1, 1}) || color != kFirstTraceColor) continue;
      seen.push_back(color);
    }
  }
  EXPECT_TRUE(seen.empty()) << "red outside the plot area";
  for (const TColor color : {kFirstTraceColor, kSecondTraceColor, kSpringTraceColor}) {
    bool found = false;
    for (int y = shares.plot.area.top; y <= shares.plot.area.Bottom() && !found; ++y) {
      for (int x = shares.plot.area.left; x <= shares.plot.area.Right() && !found; ++x) {
        found = shares.canvas.pixels.PixelAt(x, y) == color;
      }
    }
    EXPECT_TRUE(found) << std::hex << color;
  }
  EXPECT_EQ(shares.canvas.Pen(), TPen{});
}

int PixelsOf(const TDrawnOnCanvas& drawn, TColor color) {
  int count = 0;
  for (int y = drawn.plot.area.top; y <= drawn.plot.area.Bottom(); ++y) {
    for (int x = drawn.plot.area.left; x <= drawn.plot.area.Right(); ++x) {
      count += drawn.canvas.pixels.PixelAt(x, y) == color ? 1 : 0;
    }
  }
  return count;
}

TEST(AnalysisPlots, ALineOnTopOfAnotherLeavesTheOneBeneathInSight) {
  // Beyond the stable limit the fast mode grows and soon holds all the
  // energy, shared equally by the two pendulums: their lines would be one.
  TDrawnOnCanvas shares;
  DrawInto(shares, TPlotKind::kEnergyShares, ComputeRun(DefaultsWith(TField::t, "366")));
  const int red = PixelsOf(shares, kFirstTraceColor);
  const int green = PixelsOf(shares, kSecondTraceColor);
  // Drawn over it, the green showed not one pixel.
  EXPECT_GT(red, 150);
  EXPECT_GE(green, 40) << "red " << red << ", green " << green;

  // One line drawn twice in two colours: the second copy lies beside the
  // first, not on it.
  TDrawnOnCanvas twice;
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const TPlotLine redLine = [&] {
    TPlotLine line{{}, {}, kFirstTraceColor};
    for (std::size_t n = 0; n < run.simulation.x1.size(); ++n) {
      line.times.push_back(static_cast<double>(n) * run.params.dt);
      line.values.push_back(100.0 * (run.simulation.x1[n] - analysis.exactX1[n]));
    }
    return line;
  }();
  TPlotLine copy = redLine;
  copy.color = kSecondTraceColor;
  twice.plot = DrawPlot(twice.canvas, kSize, PixelCanvasTextMetrics(), "deviation", "cm", {redLine, copy}, true);
  const int under = PixelsOf(twice, kFirstTraceColor);
  const int over = PixelsOf(twice, kSecondTraceColor);
  EXPECT_GT(under, 100) << "under " << under << ", over " << over;
  EXPECT_GT(over, 100);
}

}  // namespace
}  // namespace morvena
