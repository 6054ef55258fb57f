#pragma once
// The font's glyphs rendered by FreeType from a font file: what the glyph
// table is made of when the program is built (glyph_table_generator.cpp),
// and what the tests hold the table to. No program renders at run time.

#include <memory>
#include <string>

#include "canvas/glyph_font.h"

namespace morvena {

class TFreeTypeGlyphSource final : public TGlyphSource {
 public:
  // The font kFontFamily from the file `fontPath`, at kFontPixelSize.
  // Throws std::runtime_error naming the file when it cannot be read or is
  // not that font.
  explicit TFreeTypeGlyphSource(const std::string& fontPath);
  ~TFreeTypeGlyphSource() override;
  TFreeTypeGlyphSource(const TFreeTypeGlyphSource&) = delete;
  TFreeTypeGlyphSource& operator=(const TFreeTypeGlyphSource&) = delete;

  int Ascent() const override { return ascent_; }
  int LineHeight() const override { return lineHeight_; }

  // Rendered on first use and kept; a character the font cannot render is
  // an empty cell of no width. Not safe to call from two threads at once.
  const TGlyph& Glyph(unsigned char character) const override;

 private:
  struct TFace;
  std::unique_ptr<TFace> face_;
  int ascent_ = 0;
  int lineHeight_ = 0;
};

}  // namespace morvena
