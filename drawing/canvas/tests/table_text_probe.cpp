// A program that draws text on the pixel canvas from the glyph table alone:
// what a build without any system library (a browser build) links. It exits
// 0 when the text came out inked, 1 otherwise.

#include <cstdint>

#include "canvas/image_canvas.h"
#include "canvas/glyphs/glyph_table_source.h"

int main() {
  morvena::TImageCanvas canvas(80, 20, &morvena::GlyphTableSource);
  canvas.TextOut({2, 3}, "T = 2 s");
  const std::uint32_t* pixel = canvas.Bits();
  int inked = 0;
  for (int i = 0; i < canvas.Width() * canvas.Height(); ++i) {
    if ((pixel[i] & 0xFFFFFFu) == 0) ++inked;
  }
  return inked > 0 ? 0 : 1;
}
