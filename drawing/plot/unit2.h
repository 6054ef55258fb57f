#pragma once
// The plotting unit: a framed, gridded and labelled plot area on a canvas, and
// the mapping from world coordinates (y growing upwards) to its pixels.
//
// DrawFrame sets the mapping; PlotMoveTo and PlotLineTo then place the points
// of marked polylines through it, any number of them, until the next
// DrawFrame. The size of the drawing surface is asked for at each call, so the
// plot follows the surface it is drawn on.
//
// All arithmetic is extended precision rounded to double where a value is
// stored; pixel coordinates are rounded half to even. Every operation throws
// TFloatingPointFault at the first faulting step, leaving on the canvas what
// it had drawn so far.

#include <cstdint>
#include <functional>

#include "canvas/canvas.h"

namespace morvena {

struct TSurfaceSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The mapping state that DrawFrame leaves for the point operations. All zero
// before the first DrawFrame.
struct TPlotMapping {
  double XMin = 0.0;
  double YMin = 0.0;
  double XRange = 0.0;
  double YRange = 0.0;
  double XStep = 0.0;  // pixels between vertical grid lines
  double YStep = 0.0;  // pixels between horizontal grid lines

  friend bool operator==(const TPlotMapping&, const TPlotMapping&) = default;
};

class Unit2 {
 public:
  // `surfaceSize` tells the current width and height of the drawing surface
  // in pixels; it is asked at every call.
  explicit Unit2(std::function<TSurfaceSize()> surfaceSize);

  // A plotting unit for a surface of one size.
  explicit Unit2(TSurfaceSize fixedSize);

  // A plotting unit that follows the Width() and Height() of `surface` (a
  // pixel or a vector canvas), which must outlive it.
  template <typename TSurface>
  static Unit2 Following(const TSurface& surface) {
    return Unit2([&surface] { return TSurfaceSize{surface.Width(), surface.Height()}; });
  }

  // Clears and outlines the plot area 20 pixels in from each edge (with the
  // pen's current colour), draws a dotted grid of NX columns and NY rows with
  // the axis labels in the margins, and sets the mapping of [XMin, XMax] x
  // [YMin, YMax] onto the plot area. Ends with the pen solid.
  // Throws division by zero (or invalid operation) for NX or NY of 0, and
  // overflow for a range wider than the double range, before drawing.
  void DrawFrame(TCanvas& canvas, std::int32_t NX, std::int32_t NY, double XMin, double XMax, double YMin,
                 double YMax);

  // Move to, or draw a line to, the pixel of a world point, then mark it with
  // a dot 5 pixels across in the pen's colour. Ends with the pen 1 wide.
  // Throws division by zero (or invalid operation) with an empty range, and
  // invalid operation when a pixel coordinate leaves the 64-bit range; in
  // both cases nothing of the point is drawn.
  void PlotMoveTo(TCanvas& canvas, double X, double Y);
  void PlotLineTo(TCanvas& canvas, double X, double Y);

  const TPlotMapping& Mapping() const { return mapping_; }

  // The pixel a world point maps to with the current mapping and surface.
  TPoint PixelOf(double X, double Y) const;

 private:
  void MarkPoint(TCanvas& canvas, TPoint at);

  std::function<TSurfaceSize()> surfaceSize_;
  TPlotMapping mapping_;
};

}  // namespace morvena
