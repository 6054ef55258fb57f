#include "canvas/glyphs/glyph_table_source.h"

#include <cstddef>

namespace morvena {

TGlyphTableSource::TGlyphTableSource(const TGlyphTable& table)
    : ascent_(table.ascent), lineHeight_(table.lineHeight) {
  for (std::size_t i = 0; i < table.count; ++i) {
    const TGlyphTableEntry& entry = table.entries[i];
    TGlyph& glyph = glyphs_[entry.character];
    glyph.advance = entry.advance;
    glyph.left = entry.left;
    glyph.top = entry.top;
    glyph.width = entry.width;
    glyph.height = entry.height;
    const std::size_t size = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
    glyph.ink.resize(size);
    for (std::size_t pixel = 0; pixel < size; ++pixel) {
      glyph.ink[pixel] = entry.ink[pixel] == '#' ? 1 : 0;
    }
    held_[entry.character] = true;
  }
}

const TGlyphTableSource& TGlyphTableSource::Instance() {
  static const TGlyphTableSource source(kGeneratedGlyphTable);
  return source;
}

const TGlyphSource& GlyphTableSource() { return TGlyphTableSource::Instance(); }

const TGlyphSource& ProgramGlyphSource() { return TGlyphTableSource::Instance(); }

}  // namespace morvena
