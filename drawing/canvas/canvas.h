#pragma once
// The drawing surface the plot is drawn on: a pen, a current position, and
// five operations. The plotting code draws only through this interface, so
// it runs the same on the window's surface, on an image written to a file,
// and on a recording canvas in the tests.
//
// Coordinates are pixels, x growing to the right and y downwards from (0, 0)
// at the top-left corner. They are 64-bit so that a point far outside the
// surface is carried exactly; a canvas clips what it draws to its surface and
// never wraps a coordinate around.

#include <cstdint>
#include <functional>
#include <string_view>

namespace morvena {

// 24-bit colour: red in the low byte, green in the middle byte, blue in the
// high byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

enum class TPenStyle { psSolid, psDot };

struct TPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TPen {
  TColor color = clBlack;
  TPenStyle style = TPenStyle::psSolid;
  int width = 1;
  friend bool operator==(const TPen&, const TPen&) = default;
};

// A new canvas has a black, solid pen of width 1, its current position at
// (0, 0), a solid white brush and a black text font of 11 pixels' height.
// The pen keeps whatever it was last set to; nothing restores it.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual const TPen& Pen() const = 0;
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenStyle(TPenStyle style) = 0;
  virtual void SetPenWidth(int width) = 0;

  virtual TPoint PenPos() const = 0;

  // Moves the current position; draws nothing.
  virtual void MoveTo(TPoint to) = 0;

  // Draws from the current position to `to` with the pen, leaving out the
  // pixel at `to` itself; `to` becomes the current position. A dotted pen
  // paints its gaps in the brush colour. A line of length zero with a pen 5
  // wide leaves a round dot 5 pixels across centred on the point; with a pen
  // 1 wide it draws nothing.
  virtual void LineTo(TPoint to) = 0;

  // Outlines the rectangle with the pen and fills its inside with the brush,
  // the right and bottom edges excluded: corners (20, 20) and (380, 380) put
  // the outline on columns and rows 20 and 379 and fill 21 to 378.
  virtual void Rectangle(TPoint topLeft, TPoint bottomRight) = 0;

  // Writes `text` with the top-left corner of its first character cell at
  // `topLeft`, in the font's colour on cells filled with the brush colour.
  // Afterwards the current position is at the text's right end, on the row
  // of `topLeft`.
  virtual void TextOut(TPoint topLeft, std::string_view text) = 0;
};

// How a canvas's text is measured: the width of a text in pixels, and the
// height of a line of it (the pixel canvas's: PixelCanvasTextMetrics).
struct TTextMetrics {
  std::function<std::int64_t(std::string_view text)> width;
  int lineHeight = 0;
};

// What draws a picture on a canvas it is handed, whichever that is.
using TDrawing = std::function<void(TCanvas& canvas)>;

}  // namespace morvena
