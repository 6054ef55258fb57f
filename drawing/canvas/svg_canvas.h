#pragma once
// A canvas that records what is drawn on it as an SVG 1.1 picture: the same
// calls the pixel canvas paints, as vector shapes and real text, so a picture
// of a run scales without blurring on a slide or in a report.
//
// Coordinates are the pixel canvas's: the picture's viewBox is the surface,
// and the pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/glyph_font.h"
#include "canvas/canvas.h"

namespace morvena {

class TSvgCanvas final : public TCanvas {
 public:
  // An empty white surface of `width` x `height` pixels, both at least 1,
  // whose text cells are measured with the glyphs of `glyphs` (reached when
  // text is first drawn). Throws std::invalid_argument for a size below 1.
  TSvgCanvas(int width, int height, TGlyphSourceAccess glyphs = &ProgramGlyphSource);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The whole SVG document of what has been drawn so far (a run that faulted
  // part-way gives the part it drew). The same calls give the same bytes.
  std::string Document() const;

  // Each operation covers what the pixel canvas's operation paints, drawn
  // the way a vector renderer draws it (see image_canvas.h for the pixels):
  // - A line of a pen 1 wide is a stroke 1 wide over the pixels the pixel
  //   canvas paints, from the first one's near edge to the far edge of the
  //   one before `to`; a dotted pen dashes it one pixel on, one off, over a
  //   stroke in the brush colour, the pattern starting on the same pixel.
  // - A pen w wide (w > 1) strokes w wide with round ends between the brush
  //   centres of its end points; a line of length zero is a round dot w
  //   across.
  // - Rectangle fills the inside with the brush and outlines it with the pen,
  //   on the same columns and rows as the pixel canvas.
  // - TextOut fills the text's cells with the brush and writes the text in
  //   the font "Liberation Sans" at 11 pixels, each character placed at the
  //   left edge of its cell and on the baseline (the cells' advances and
  //   height are the pixel canvas's).
  // What lies more than a few pixels outside the surface is clipped away
  // exactly, for any 64-bit coordinates, so a document's size depends on
  // what is visible, never on how far away a point is. Consecutive
  // operations in one colour share one element, so a trace of 101 marked
  // points is one path for its lines and one for its dots.
  const TPen& Pen() const override { return pen_; }
  void SetPenColor(TColor color) override { pen_.color = color; }
  void SetPenStyle(TPenStyle style) override { pen_.style = style; }
  void SetPenWidth(int width) override { pen_.width = width; }
  TPoint PenPos() const override { return penPos_; }
  void MoveTo(TPoint to) override { penPos_ = to; }
  void LineTo(TPoint to) override;
  void Rectangle(TPoint topLeft, TPoint bottomRight) override;
  void TextOut(TPoint topLeft, std::string_view text) override;

 private:
  __extension__ using TInt128 = __int128;

  // A box in thousandths of a pixel, for telling whether two shapes overlap.
  struct TBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
  };

  // Shapes drawn one after the other whose painting order does not change
  // the picture, written as a few elements. A plain layer paints one colour
  // only. A two-tone layer paints shapes that each cover an area in an
  // under colour and mark part of it in an over colour (a dotted line over
  // its gaps, a text over its cells); it takes a shape only if that overlaps
  // none it already has.
  struct TLayer {
    bool twoTone = false;
    TColor color = clBlack;       // plain: the colour; two-tone: the over colour
    TColor underColor = clWhite;  // two-tone only
    std::int64_t dash = 0;        // two-tone dotted lines: the dash length, thousandths
    std::string fills;            // filled outlines (rectangles, dots); two-tone: in the under colour
    std::string lines;            // strokes 1 wide; two-tone: in the under colour
    std::string dashes;           // two-tone: dashed strokes in the over colour
    std::map<int, std::string> wideLines;  // strokes wider than 1 with round ends, by width
    std::string texts;            // whole <text> elements in the layer's (over) colour
    std::vector<TBox> boxes;      // two-tone: the shapes taken so far
  };

  TLayer& PlainLayer(TColor color);
  TLayer& TwoToneLayer(TColor over, TColor under, std::int64_t dash, const TBox& box);

  void DrawLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int dotPhase);
  void DrawThinLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int dotPhase);
  void DrawWideLine(TInt128 fromX, TInt128 fromY, TInt128 toX, TInt128 toY, int width);
  // Fills the pixels left..right x top..bottom (inclusive) with `color`, in
  // `path` when given, else in the plain layer of that colour.
  void FillPixels(TInt128 left, TInt128 top, TInt128 right, TInt128 bottom, TColor color,
                  std::string* path = nullptr);

  int width_;
  int height_;
  TGlyphSourceAccess glyphs_;
  TPen pen_;
  TPoint penPos_;
  TColor brushColor_ = clWhite;
  TColor fontColor_ = clBlack;
  std::vector<TLayer> layers_;
};

// What `draw` draws on a fresh vector canvas of `width` x `height` pixels,
// as its SVG document.
std::string SvgDocumentOf(int width, int height, const TDrawing& draw);

}  // namespace morvena
