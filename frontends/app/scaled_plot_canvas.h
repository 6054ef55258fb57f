#pragma once
// A canvas (canvas/canvas.h) that draws in the pixels of a screen scaled by a
// factor: coordinates and sizes are the plot's own pixels, and every one of
// them becomes `scale` pixels of the image, so a plot drawn for a 340 x 190
// view fills the 680 x 380 pixels of that view at a scale of 2. Lines keep
// one width all along (the scale rounded, at least 1 pixel), on whole pixels
// where they run straight across or down, and text is the font at the scaled
// size: sharp where a picture of the plot's own pixels, stretched, would have
// strokes of uneven widths.
//
// Where the scale is 1 the window shows the pixel canvas itself instead: this
// canvas's text is the toolkit's, not the pixel canvas's.

#include <QFont>
#include <QImage>
#include <QRect>

#include <string_view>

#include "analysis_plot/analysis_plots.h"
#include "canvas/canvas.h"

class QPainter;

namespace morvena {

class TScaledPlotCanvas final : public TCanvas {
 public:
  // Draws on `image`, which is `scale` times the plot's size in each
  // direction and outlives the canvas.
  TScaledPlotCanvas(QImage& image, qreal scale);
  ~TScaledPlotCanvas() override;

  TScaledPlotCanvas(const TScaledPlotCanvas&) = delete;
  TScaledPlotCanvas& operator=(const TScaledPlotCanvas&) = delete;

  // How this canvas's text measures, in the plot's own pixels.
  TTextMetrics Metrics() const;

  const TPen& Pen() const override { return pen_; }
  void SetPenColor(TColor color) override { pen_.color = color; }
  void SetPenStyle(TPenStyle style) override { pen_.style = style; }
  void SetPenWidth(int width) override { pen_.width = width; }
  TPoint PenPos() const override { return position_; }
  void MoveTo(TPoint to) override { position_ = to; }
  void LineTo(TPoint to) override;
  void Rectangle(TPoint topLeft, TPoint bottomRight) override;
  void TextOut(TPoint topLeft, std::string_view text) override;

 private:
  // Where a pixel of the plot starts in the image, along one axis.
  int Device(std::int64_t pixel) const;
  int LineWidth() const;
  // Fills the image's pixels under plot pixels [x0, x1] x [y0, y1].
  void FillPixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor color);

  QImage& image_;
  qreal scale_;
  QFont font_;
  TPen pen_;
  TPoint position_;
  // The inside of the last rectangle drawn, in the plot's pixels and in the
  // image's.
  QRect inside_;
  QRect insidePixels_;
};

}  // namespace morvena
