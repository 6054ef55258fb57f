#pragma once
// The font's glyphs as plain data, made when the program is built by
// glyphs/tools/glyph_table_generator.cpp, which renders them with the
// FreeType source: a program that draws from the table needs no font file
// and no font library at run time.

#include <cstddef>

namespace morvena {

struct TGlyphTableEntry {
  unsigned char character = 0;  // a Latin-1 byte
  int advance = 0;              // as in TGlyph
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  const char* ink = "";  // width * height characters, row after row: '#' inked, '.' not
};

struct TGlyphTable {
  const char* family = "";
  int pixelSize = 0;
  int ascent = 0;
  int lineHeight = 0;
  const TGlyphTableEntry* entries = nullptr;  // in ascending order of character, each once
  std::size_t count = 0;
};

// The table this build generated (glyph_table_data.cpp in the build folder):
// the characters the plot can write, at the one size it writes them.
extern const TGlyphTable kGeneratedGlyphTable;

}  // namespace morvena
