// The plot of the modes' own swings: its lines are the mode coordinates of
// the samples morvena-cli prints, each mode swings on its own inside the
// stable limit, and the exact swings lie under them only when asked for.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string_view>

#include "analysis/run_analysis.h"
#include "analysis_plot/analysis_plots.h"
#include "canvas/image_canvas.h"
#include "run/tests/field_texts.h"
#include "output/analysis_output.h"
#include "run/run_pipeline.h"

namespace morvena {
namespace {

using testing::DefaultsWith;

constexpr TSurfaceSize kPlotSize{340, 190};

// x = q1 s1 + q2 s2 solved for q, in cm, from the JSON's own numbers.
std::array<double, 2> ModeCoordinates(const nlohmann::json& shapes, double x1, double x2) {
  const double a = shapes[0][0], b = shapes[1][0], c = shapes[0][1], d = shapes[1][1];
  const double det = a * d - b * c;
  return {100.0 * (x1 * d - b * x2) / det, 100.0 * (a * x2 - x1 * c) / det};
}

TEST(ModeSwingsPlot, LinesAreTheModeCoordinatesOfTheJsonSamples) {
  const TFieldTexts cases[] = {InitialFieldTexts(), DefaultsWith(TField::m2, "3000"), DefaultsWith(TField::k, "-20"),
                               DefaultsWith(TField::t, "366"), DefaultsWith(TField::v2, "-40")};
  for (const TFieldTexts& fields : cases) {
    const TRunResult run = ComputeRun(fields);
    const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
    const nlohmann::json json =
        nlohmann::json::parse(output::JsonWithAnalysis(run.params, run.simulation, analysis));
    const nlohmann::json shapes = {json["analysis"]["modes"][0]["shape"], json["analysis"]["modes"][1]["shape"]};
    const std::vector<TPlotLine> lines = ModeSwingLines(run, analysis, true);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].color, kFirstModeColor);
    EXPECT_EQ(lines[3].color, kSecondModeColor);
    for (std::size_t n = 0; n < 101; ++n) {
      const auto q = ModeCoordinates(shapes, json["x1"][n], json["x2"][n]);
      const auto e = ModeCoordinates(shapes, json["analysis"]["exact"]["x1"][n], json["analysis"]["exact"]["x2"][n]);
      SCOPED_TRACE(n);
      EXPECT_EQ(lines[0].times[n], static_cast<double>(n) * json["params"]["dt"].get<double>());
      for (std::size_t m = 0; m < 2; ++m) {
        EXPECT_NEAR(*lines[m + 2].values[n], q[m], 1e-13 * std::max(1.0, std::fabs(q[m])));
        EXPECT_NEAR(*lines[m].values[n], e[m], 1e-13 * std::max(1.0, std::fabs(e[m])));
      }
    }
    EXPECT_EQ(ModeSwingLines(run, analysis, false).size(), 2u);
  }
}

// The scheme keeps each mode to itself: q[n+1] + q[n-1] = (2 + lambda dt^2)
// q[n], a cosine of angle theta a step while the step is stable (to the
// rounding of the samples, which are of the size of both modes together);
// beyond the stable limit the fast mode alone grows.
TEST(ModeSwingsPlot, EachModeSwingsOnItsOwn) {
  for (const auto& [t, stable] : {std::pair{"100", true}, std::pair{"366", false}}) {
    const TRunResult run = ComputeRun(DefaultsWith(TField::t, t));
    const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
    const std::vector<TPlotLine> lines = ModeSwingLines(run, analysis, false);
    ASSERT_EQ(lines.size(), 2u);
    std::array<double, 2> largest{0.0, 0.0};
    for (std::size_t m = 0; m < 2; ++m) {
      const double factor = 2.0 + analysis.modes.modes[m].lambda.real() * run.params.dt * run.params.dt;
      for (std::size_t n = 1; n + 1 < lines[m].values.size(); ++n) {
        const double q = *lines[m].values[n];
        const double size = std::fabs(*lines[0].values[n]) + std::fabs(*lines[1].values[n]);
        largest[m] = std::max(largest[m], std::fabs(q));
        EXPECT_NEAR(*lines[m].values[n + 1] + *lines[m].values[n - 1], factor * q, 1e-12 * std::max(1.0, size))
            << t << " ms, mode " << m + 1 << ", n = " << n;
      }
    }
    // 2.5 cm of each mode at the start.
    EXPECT_LT(largest[0], 5.0) << t;
    EXPECT_EQ(largest[1] < 5.0, stable) << t << ": " << largest[1];
  }
}

TEST(ModeSwingsPlot, ModeColoursAlwaysExactShadesOnlyWhenAskedAndNothingWithoutModes) {
  const TRunResult run = ComputeRun(InitialFieldTexts());
  const TRunAnalysis analysis = AnalyseRun(run.params, run.simulation);
  const auto colours = [&](const TRunResult& r, const TRunAnalysis& a, bool exact) {
    TImageCanvas canvas(kPlotSize.width, kPlotSize.height);
    const TDrawnPlot plot = DrawModeSwingsPlot(canvas, kPlotSize, PixelCanvasTextMetrics(), r, a, exact);
    EXPECT_EQ(plot.yTitle, "mode coordinates, cm");
    std::set<TColor> seen;
    for (int y = plot.area.top; y <= plot.area.Bottom(); ++y) {
      for (int x = plot.area.left; x <= plot.area.Right(); ++x) seen.insert(canvas.PixelAt(x, y));
    }
    return seen;
  };
  const std::set<TColor> plain = colours(run, analysis, false);
  const std::set<TColor> withExact = colours(run, analysis, true);
  for (const TColor mode : {kFirstModeColor, kSecondModeColor}) {
    EXPECT_TRUE(plain.contains(mode));
    EXPECT_TRUE(withExact.contains(mode));
  }
  for (const TColor shade : {kFirstModeExactColor, kSecondModeExactColor}) {
    EXPECT_FALSE(plain.contains(shade));
    EXPECT_TRUE(withExact.contains(shade));
  }

  const TRunResult defective = ComputeRun(DefaultsWith(TField::m2, "-1000"));
  const TRunAnalysis none = AnalyseRun(defective.params, defective.simulation);
  EXPECT_TRUE(ModeSwingLines(defective, none, true).empty());
  const std::set<TColor> empty = colours(defective, none, true);
  EXPECT_FALSE(empty.contains(kFirstModeColor));
  EXPECT_FALSE(empty.contains(kFirstModeExactColor));
}

}  // namespace
}  // namespace morvena
