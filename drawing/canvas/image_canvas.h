#pragma once
// A canvas on a plain pixel buffer in memory. The window shows this buffer as
// it is and the command line writes it to a PNG file, so both show exactly the
// same pixels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas/glyph_font.h"
#include "canvas/prefaulted_allocator.h"
#include "canvas/canvas.h"

namespace morvena {

// The size of a text as TextOut writes it: the sum of its characters'
// advances across, the font's line height (13 pixels) down.
struct TTextExtent {
  std::int64_t width = 0;
  int height = 0;
  friend bool operator==(const TTextExtent&, const TTextExtent&) = default;
};

// Measures `text` in the canvas font, with the glyphs of `glyphs`.
TTextExtent TextExtent(std::string_view text, TGlyphSourceAccess glyphs = &ProgramGlyphSource);

// The pixel canvas's text as a plot measures it (TextExtent with the glyphs
// of `glyphs`). Loads the font: throws what TextExtent throws.
TTextMetrics PixelCanvasTextMetrics(TGlyphSourceAccess glyphs = &ProgramGlyphSource);

// Pens wider than this draw as if they were this wide, which bounds the work
// of one line by the surface size.
inline constexpr int kMaxPenWidth = 1024;

class TImageCanvas final : public TCanvas {
 public:
  // A white surface of `width` x `height` pixels, both at least 1, that
  // writes text with the glyphs of `glyphs` (reached when text is first
  // drawn). Throws std::invalid_argument for a size below 1.
  TImageCanvas(int width, int height, TGlyphSourceAccess glyphs = &ProgramGlyphSource);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The pixels, row after row from the top, `Width()` pixels a row with no
  // padding, each 0xFFRRGGBB in a native 32-bit word (a toolkit image in
  // 32-bit RGB format can be laid over this memory without a copy). The
  // buffer stays at the same address for the canvas's whole life.
  const std::uint32_t* Bits() const { return pixels_.data(); }
  std::uint32_t* Bits() { return pixels_.data(); }

  // The colour at a pixel inside the surface, as a TColor (red in the low byte).
  // Throws std::out_of_range for a pixel outside it.
  TColor PixelAt(int x, int y) const;

  // The drawing operations clip to the surface exactly: what lies on it is
  // what an unclipped operation would paint there, for any 64-bit
  // coordinates, and the work is bounded by the surface size.
  //
  // LineTo paints the pixels of the integer line from the current position
  // towards `to`: one pixel per step along the longer axis, the start pixel
  // included and the pixel at `to` left out; the other coordinate is the
  // exact one rounded to the nearest integer, a tie (exactly halfway) going
  // to the neighbour nearer the start's. A line of length zero with a pen 1
  // wide paints nothing.
  // - A dotted pen (psDot) 1 wide paints the line's 1st, 3rd, 5th ... pixel in
  //   its colour and the 2nd, 4th ... in the brush colour (white).
  // - A pen w pixels wide (w > 1; dotted or not) stamps a round brush w pixels
  //   across (the pixels whose centres lie within w/2 of the brush's centre,
  //   which is the pixel's centre for odd w and its top-left corner for even
  //   w) on every pixel from the start to `to`, both included: a line of
  //   length zero leaves a round dot, 5 wide the 5 x 5 square without its
  //   corners. Widths below 1 draw as 1, widths above kMaxPenWidth as that.
  //
  // Rectangle normalises its corners, then outlines columns left and
  // right - 1 and rows top and bottom - 1 with the pen, a dotted pattern
  // running on around the outline clockwise from the top-left corner, and
  // fills the inside with the brush; a rectangle without area draws nothing.
  // The current position stays.
  //
  // TextOut writes in the font "Liberation Sans" at an em size of 11 pixels
  // without antialiasing. Each character's cell is its advance wide and
  // TextExtent().height high; the cells are filled with the brush colour and
  // the glyphs painted in the font colour (black) on the font's baseline, 10
  // pixels below `topLeft.y`, clipped to the cells. The current position
  // becomes (topLeft.x + the text's width, topLeft.y), held at the 64-bit
  // limit. Bytes are read as Latin-1 characters.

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
  // Exact arithmetic on coordinates and their differences (a difference of
  // two 64-bit coordinates needs 65 bits).
  __extension__ using TInt128 = __int128;
  __extension__ using TUInt128 = unsigned __int128;

  // A point with room for one step beyond the 64-bit range.
  struct TWidePoint {
    TInt128 x = 0;
    TInt128 y = 0;
  };

  // The round brush of a wide pen, kept for the width last drawn with.
  struct TRoundBrush {
    int width = 0;
    int low = 0;              // first row and column offset from the centre, -(width / 2)
    int high = 0;             // last one, (width - 1) / 2
    int even = 0;             // 1 for an even width
    std::vector<int> extent;  // for row offset dy, at dy - low: the columns -extent - even .. extent
  };
  const TRoundBrush& Brush(int width);

  // Steps along the longer axis from `from` to `to`.
  static TUInt128 StepCount(TWidePoint from, TWidePoint to);
  // Draws the line from `from` to `to` with the pen; `dotPhase` 1 starts a
  // dotted pattern with a gap instead of a dot.
  void DrawLine(TWidePoint from, TWidePoint to, int dotPhase);
  void DrawThinLine(TWidePoint from, TWidePoint to, int dotPhase);
  void DrawWideLine(TWidePoint from, TWidePoint to, int width);
  void FillClipped(TInt128 left, TInt128 top, TInt128 right, TInt128 bottom, TColor color);
  // The row `y` of the surface, 0 <= y < height_.
  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }

  int width_;
  int height_;
  TGlyphSourceAccess glyphs_;
  std::vector<std::uint32_t, TPrefaultedAllocator<std::uint32_t>> pixels_;
  TPen pen_;
  TPoint penPos_;
  TColor brushColor_ = clWhite;
  TColor fontColor_ = clBlack;
  // The leftmost and rightmost column a wide line covers in each row, while
  // it is drawn; empty (max, min) between calls.
  std::vector<int> rowLeft_;
  std::vector<int> rowRight_;
  TRoundBrush brush_;
};

}  // namespace morvena
