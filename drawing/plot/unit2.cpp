#include "plot/unit2.h"

#include <limits>
#include <utility>

#include "model/extended.h"
#include "model/rounding.h"
#include "plot/label_text.h"

namespace morvena {
namespace {

// Pixels between each edge of the surface and the plot area.
constexpr std::int32_t kMargin = 20;
// Horizontal-axis labels start 2 pixels left of their grid line, 14 pixels
// above the bottom edge; vertical-axis labels start at column 1, 10 pixels
// above the row of their value. The offsets count from the surface's edge,
// as the grid lines do.
constexpr std::int32_t kXLabelLeftOfLine = 2;
constexpr std::int32_t kXLabelOffset = kMargin - kXLabelLeftOfLine;
constexpr std::int32_t kXLabelRiseFromBottom = 14;
constexpr std::int32_t kYLabelColumn = 1;
constexpr std::int32_t kYLabelAboveRow = 10;
constexpr std::int32_t kYLabelOffset = kMargin + kYLabelAboveRow;
constexpr int kDotWidth = 5;

// a + b and a - b on pixel coordinates, held at the ends of the 64-bit range
// instead of wrapping: a point that far out is off the surface either way.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return sum;
}

std::int64_t SaturatingSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return difference;
}

}  // namespace

Unit2::Unit2(std::function<TSurfaceSize()> surfaceSize) : surfaceSize_(std::move(surfaceSize)) {}

Unit2::Unit2(TSurfaceSize fixedSize) : surfaceSize_([fixedSize] { return fixedSize; }) {}

void Unit2::DrawFrame(TCanvas& canvas, std::int32_t NX, std::int32_t NY, double XMin, double XMax, double YMin,
                      double YMax) {
  const TSurfaceSize size = surfaceSize_();
  const std::int32_t W = size.width;
  const std::int32_t H = size.height;

  // Each value is stored as soon as it is computed: a fault in a later step
  // leaves the earlier ones in place.
  mapping_.XMin = XMin;
  mapping_.YMin = YMin;
  mapping_.XRange = Store(Extended(XMax) - Extended(XMin));
  mapping_.XStep = Store(Extended(W - 2 * kMargin) / Extended(NX));
  mapping_.YRange = Store(Extended(YMax) - Extended(YMin));
  mapping_.YStep = Store(Extended(H - 2 * kMargin) / Extended(NY));
  const Extended XStep(mapping_.XStep);
  const Extended YStep(mapping_.YStep);
  const Extended XRange(mapping_.XRange);
  const Extended YRange(mapping_.YRange);

  canvas.Rectangle({kMargin, kMargin}, {W - kMargin, H - kMargin});
  canvas.SetPenStyle(TPenStyle::psDot);

  for (std::int32_t i = 1; i <= NX - 1; ++i) {
    const std::int64_t x = RoundNearestEven((Extended(i) * XStep) + Extended(kMargin));
    canvas.MoveTo({x, kMargin});
    canvas.LineTo({x, H - kMargin});
  }
  for (std::int32_t i = 0; i <= NX; ++i) {
    const double v = Store(((Extended(i) * XRange) / Extended(NX)) + Extended(XMin));
    const std::int64_t left = RoundNearestEven((Extended(i) * XStep) + Extended(kXLabelOffset));
    canvas.TextOut({left, H - kXLabelRiseFromBottom}, FormatLabel(v));
  }
  for (std::int32_t i = 1; i <= NY - 1; ++i) {
    const std::int64_t y = RoundNearestEven((Extended(i) * YStep) + Extended(kMargin));
    canvas.MoveTo({kMargin, y});
    canvas.LineTo({W - kMargin, y});
  }
  for (std::int32_t i = 0; i <= NY; ++i) {
    const double v = Store(((Extended(i) * YRange) / Extended(NY)) + Extended(YMin));
    const std::int64_t top = H - RoundNearestEven((Extended(i) * YStep) + Extended(kYLabelOffset));
    canvas.TextOut({kYLabelColumn, top}, FormatLabel(v));
  }

  canvas.SetPenStyle(TPenStyle::psSolid);
}

TPoint Unit2::PixelOf(double X, double Y) const {
  const TSurfaceSize size = surfaceSize_();
  const std::int32_t W = size.width;
  const std::int32_t H = size.height;
  const double px = Store(((Extended(X) - Extended(mapping_.XMin)) * Extended(W - 2 * kMargin)) /
                          Extended(mapping_.XRange));
  const double py = Store(((Extended(Y) - Extended(mapping_.YMin)) * Extended(H - 2 * kMargin)) /
                          Extended(mapping_.YRange));
  const std::int64_t column = RoundNearestEven(Extended(px));
  const std::int64_t rowUp = RoundNearestEven(Extended(py));
  return {SaturatingAdd(column, kMargin), SaturatingSubtract(H - kMargin, rowUp)};
}

void Unit2::PlotMoveTo(TCanvas& canvas, double X, double Y) {
  const TPoint at = PixelOf(X, Y);
  canvas.MoveTo(at);
  MarkPoint(canvas, at);
}

void Unit2::PlotLineTo(TCanvas& canvas, double X, double Y) {
  const TPoint at = PixelOf(X, Y);
  canvas.LineTo(at);
  MarkPoint(canvas, at);
}

void Unit2::MarkPoint(TCanvas& canvas, TPoint at) {
  // A line of length zero with a wide pen leaves a round dot.
  canvas.SetPenWidth(kDotWidth);
  canvas.LineTo(at);
  canvas.SetPenWidth(1);
}

}  // namespace morvena
