#pragma once
// The one text font of every canvas: "Liberation Sans" at an em size of 11
// pixels, rendered monochrome (no antialiasing). The canvases take its glyphs
// from a glyph source, so the canvas itself links no font library: the
// programs read a table of its bitmaps that FreeType rendered when they were
// built (glyphs/glyph_table_source.h).

#include <cstdint>
#include <vector>

namespace morvena {

inline constexpr const char* kFontFamily = "Liberation Sans";
inline constexpr int kFontPixelSize = 11;

// One character, ready to be copied onto a surface.
struct TGlyph {
  int advance = 0;  // pixels from this character cell's left edge to the next one's
  int left = 0;     // the bitmap's left column, relative to the cell's left edge
  int top = 0;      // the bitmap's top row, relative to the baseline (negative: above it)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // width * height, row after row, 1 where the glyph is inked

  friend bool operator==(const TGlyph&, const TGlyph&) = default;
};

// Where a canvas gets the font's glyphs from. A source lives as long as the
// process and is safe to read from any thread.
class TGlyphSource {
 public:
  virtual ~TGlyphSource() = default;

  virtual int Ascent() const = 0;      // pixels from a cell's top to the baseline
  virtual int LineHeight() const = 0;  // a cell's height: ascender minus descender

  // The glyph of one byte of text, read as a Latin-1 character; the same
  // object on every call. A character the source has no glyph for is an
  // empty cell of no width.
  virtual const TGlyph& Glyph(unsigned char character) const = 0;
};

// How a canvas reaches its source: a function that returns it, called when
// text is first drawn or measured, so that a canvas costs nothing for a font
// until it writes.
using TGlyphSourceAccess = const TGlyphSource& (*)();

// The source a program draws its text with: the glyph table, defined by the
// library morvena_program_glyphs, which every program and test that draws
// text without naming a source links. Never throws.
const TGlyphSource& ProgramGlyphSource();

}  // namespace morvena
