#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "model/fault.h"
#include "model/tests/fault_of.h"
#include "plot/tests/recording_canvas.h"
#include "plot/unit2.h"

namespace morvena {
namespace {

using testing::TRecordingCanvas;

using testing::FaultOf;

struct PlotOnSurface {
  TSurfaceSize size{400, 400};
  Unit2 plot{[this] { return size; }};
  TRecordingCanvas canvas;
};

TEST(Unit2Test, TheFrameOfARunIsDrawnInThisOrderAtThesePlaces) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  const std::vector<std::string> expected = {
      "Rectangle 20,20 380,380 000000/solid/1",
      "MoveTo 92,20", "LineTo 92,380 000000/dot/1",
      "MoveTo 164,20", "LineTo 164,380 000000/dot/1",
      "MoveTo 236,20", "LineTo 236,380 000000/dot/1",
      "MoveTo 308,20", "LineTo 308,380 000000/dot/1",
      "TextOut 18,386 \"0.0\"", "TextOut 90,386 \"20.0\"", "TextOut 162,386 \"40.0\"",
      "TextOut 234,386 \"60.0\"", "TextOut 306,386 \"80.0\"", "TextOut 378,386 \"100.0\"",
      "MoveTo 20,80", "LineTo 380,80 000000/dot/1",
      "MoveTo 20,140", "LineTo 380,140 000000/dot/1",
      "MoveTo 20,200", "LineTo 380,200 000000/dot/1",
      "MoveTo 20,260", "LineTo 380,260 000000/dot/1",
      "MoveTo 20,320", "LineTo 380,320 000000/dot/1",
      "TextOut 1,370 \"-2.0\"", "TextOut 1,310 \"-1.3\"", "TextOut 1,250 \"-0.7\"", "TextOut 1,190 \"0.0\"",
      "TextOut 1,130 \"0.7\"", "TextOut 1,70 \"1.3\"", "TextOut 1,10 \"2.0\"",
  };
  EXPECT_EQ(s.canvas.operations, expected);
  EXPECT_EQ(s.plot.Mapping(), (TPlotMapping{0.0, -2.0, 100.0, 4.0, 72.0, 60.0}));
  EXPECT_EQ(s.canvas.Pen(), (TPen{clBlack, TPenStyle::psSolid, 1}));
}

TEST(Unit2Test, WorldPointsMapToPixels) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  const struct {
    double X, Y;
    TPoint pixel;
  } cases[] = {
      {0, 0, {20, 200}},   {100, 2, {380, 20}},  {50, -2, {200, 380}}, {1, 0.5, {24, 155}},
      {0, 1.5, {20, 65}},  {0, -1, {20, 290}},   {100, -2, {380, 380}}, {0, 2, {20, 20}},
      {0, 2.2, {20, 2}},   {0, 2.5, {20, -25}},  {50, 0, {200, 200}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.plot.PixelOf(c.X, c.Y), c.pixel) << c.X << ", " << c.Y;
  }
}

TEST(Unit2Test, PixelTiesGoToTheEvenNeighbour) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 360, -2, 2);
  const struct {
    double X;
    std::int64_t column;
  } cases[] = {{0.5, 20}, {1.5, 22}, {2.5, 22}, {3.5, 24}, {-0.5, 20}, {-1.5, 18}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.plot.PixelOf(c.X, 0).x, c.column) << c.X;
  }
}

TEST(Unit2Test, PointsAreMarkedWithADotAndLeaveThePenOneWide) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  s.canvas.operations.clear();
  s.canvas.SetPenColor(clRed);
  s.canvas.SetPenWidth(3);
  s.plot.PlotMoveTo(s.canvas, 0, 0);
  s.plot.PlotLineTo(s.canvas, 50, 0);
  const std::vector<std::string> expected = {
      "MoveTo 20,200", "LineTo 20,200 0000FF/solid/5",
      "LineTo 200,200 0000FF/solid/1", "LineTo 200,200 0000FF/solid/5",
  };
  EXPECT_EQ(s.canvas.operations, expected);
  EXPECT_EQ(s.canvas.Pen(), (TPen{clRed, TPenStyle::psSolid, 1}));
  EXPECT_EQ(s.canvas.PenPos(), (TPoint{200, 200}));
}

TEST(Unit2Test, FarPointsKeepTheirTrueCoordinatesUpToTheSixtyFourBitLimit) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 360, -2, 2);
  // A column of 2^32 + 25 stays that far out instead of wrapping to 25.
  EXPECT_EQ(s.plot.PixelOf(4294967301.0, 0).x, 4294967321);
  // (Y + 2) * 90 beyond 2^63 cannot be rounded: nothing of the point is drawn.
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  s.plot.PlotMoveTo(s.canvas, 0, 0);
  s.canvas.operations.clear();
  EXPECT_EQ(FaultOf([&] { s.plot.PlotLineTo(s.canvas, 1, 1.03e17); }), TFaultKind::InvalidOperation);
  EXPECT_EQ(FaultOf([&] { s.plot.PlotLineTo(s.canvas, 1, -1.03e17); }), TFaultKind::InvalidOperation);
  EXPECT_TRUE(s.canvas.operations.empty());
  // Just inside the limit the point is far above the surface, but it is a point.
  EXPECT_EQ(FaultOf([&] { s.plot.PlotLineTo(s.canvas, 1, 1.0e17); }), std::nullopt);
  EXPECT_EQ(s.canvas.PenPos().y, 380 - 9000000000000000000);  // py rounded to a double
}

TEST(Unit2Test, FaultsOfTheFrameAndThePointsComeBeforeAnyDrawing) {
  const struct {
    const char* name;
    TSurfaceSize size;
    std::function<void(Unit2&, TCanvas&)> call;
    TFaultKind fault;
  } cases[] = {
      {"no columns", {400, 400}, [](Unit2& u, TCanvas& c) { u.DrawFrame(c, 0, 6, 0, 100, -2, 2); },
       TFaultKind::DivisionByZero},
      {"no rows", {400, 400}, [](Unit2& u, TCanvas& c) { u.DrawFrame(c, 5, 0, 0, 100, -2, 2); },
       TFaultKind::DivisionByZero},
      {"no columns on a 40-pixel surface", {40, 400},
       [](Unit2& u, TCanvas& c) { u.DrawFrame(c, 0, 6, 0, 100, -2, 2); }, TFaultKind::InvalidOperation},
      {"range wider than a double", {400, 400},
       [](Unit2& u, TCanvas& c) { u.DrawFrame(c, 5, 6, -DBL_MAX, DBL_MAX, -2, 2); }, TFaultKind::Overflow},
      {"point before any frame at X = 0", {400, 400}, [](Unit2& u, TCanvas& c) { u.PlotMoveTo(c, 0, 1); },
       TFaultKind::InvalidOperation},
      {"point before any frame", {400, 400}, [](Unit2& u, TCanvas& c) { u.PlotLineTo(c, 3, 1); },
       TFaultKind::DivisionByZero},
  };
  for (const auto& c : cases) {
    TSurfaceSize size = c.size;
    Unit2 plot([&size] { return size; });
    TRecordingCanvas canvas;
    EXPECT_EQ(FaultOf([&] { c.call(plot, canvas); }), c.fault) << c.name;
    EXPECT_TRUE(canvas.operations.empty()) << c.name;
  }
}

TEST(Unit2Test, AFailedFrameKeepsTheStepsItStoredBeforeTheFault) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  EXPECT_THROW(s.plot.DrawFrame(s.canvas, 5, 0, 10, 50, -1, 1), TFloatingPointFault);
  EXPECT_EQ(s.plot.Mapping(), (TPlotMapping{10.0, -1.0, 40.0, 2.0, 72.0, 60.0}));
}

TEST(Unit2Test, FewOrNegativeColumnsDrawNoGridLinesAndFewerLabels) {
  PlotOnSurface s;
  s.plot.DrawFrame(s.canvas, 1, 6, 0, 100, -2, 2);
  const auto count = [&](const std::string& prefix) {
    int n = 0;
    for (const auto& op : s.canvas.operations) n += op.starts_with(prefix) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count("MoveTo 20,"), 5);  // the horizontal grid lines only
  EXPECT_EQ(count("MoveTo"), 5);
  EXPECT_EQ(count("TextOut 18,386 \"0.0\""), 1);
  EXPECT_EQ(count("TextOut 378,386 \"100.0\""), 1);

  s.canvas.operations.clear();
  s.plot.DrawFrame(s.canvas, -3, 6, 0, 100, -2, 2);
  EXPECT_EQ(count("MoveTo"), 5);
  EXPECT_EQ(count("TextOut 1,"), 7);
  EXPECT_EQ(count("TextOut"), 7);
}

TEST(Unit2Test, ADottedPenDrawsADottedFrameAndIsLeftSolid) {
  PlotOnSurface s;
  s.canvas.SetPenStyle(TPenStyle::psDot);
  s.canvas.SetPenColor(clGreen);
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  EXPECT_EQ(s.canvas.operations.front(), "Rectangle 20,20 380,380 008000/dot/1");
  EXPECT_EQ(s.canvas.Pen(), (TPen{clGreen, TPenStyle::psSolid, 1}));
}

TEST(Unit2Test, TheSurfaceSizeIsAskedAtEveryCall) {
  PlotOnSurface s;
  s.size = {200, 100};
  s.plot.DrawFrame(s.canvas, 5, 6, 0, 100, -2, 2);
  EXPECT_EQ(s.canvas.operations.front(), "Rectangle 20,20 180,80 000000/solid/1");
  EXPECT_EQ(s.plot.PixelOf(100, -2), (TPoint{180, 80}));
  s.size = {400, 400};
  // The mapping keeps its ranges; the pixels follow the new surface.
  EXPECT_EQ(s.plot.PixelOf(100, -2), (TPoint{380, 380}));
}

}  // namespace
}  // namespace morvena
