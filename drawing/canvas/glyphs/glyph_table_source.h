#pragma once
// The font's glyphs read from a table made when the program was built: the
// same bitmaps the FreeType source renders, for the characters the plot
// writes, without a font file or a font library at run time.

#include <array>

#include "canvas/glyph_font.h"
#include "canvas/glyphs/glyph_table.h"

namespace morvena {

class TGlyphTableSource final : public TGlyphSource {
 public:
  explicit TGlyphTableSource(const TGlyphTable& table);

  // The source over kGeneratedGlyphTable, made by the first call
  // (thread-safe). Never throws.
  static const TGlyphTableSource& Instance();

  int Ascent() const override { return ascent_; }
  int LineHeight() const override { return lineHeight_; }
  // A character outside the table is an empty cell of no width, as the
  // FreeType source draws a character the font has no glyph for.
  const TGlyph& Glyph(unsigned char character) const override { return glyphs_[character]; }

  bool Holds(unsigned char character) const { return held_[character]; }

 private:
  int ascent_ = 0;
  int lineHeight_ = 0;
  std::array<TGlyph, 256> glyphs_{};
  std::array<bool, 256> held_{};
};

// TGlyphTableSource::Instance(), as a TGlyphSourceAccess.
const TGlyphSource& GlyphTableSource();

}  // namespace morvena
