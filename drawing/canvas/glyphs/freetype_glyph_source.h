#pragma once
// The font's glyphs rendered by FreeType at run time, from the font file
// found on this machine. It is loaded once per process, on first use, and
// its glyphs are rendered once each and kept.

#include <memory>

#include "canvas/glyph_font.h"

namespace morvena {

class TFreeTypeGlyphSource final : public TGlyphSource {
 public:
  // The process-wide source, loaded by the first call (thread-safe). Throws
  // std::runtime_error naming the font and the package fonts-liberation when
  // the font cannot be found or loaded, and std::bad_alloc when memory ran
  // out on the way; a later call tries again. When the environment variable
  // kFontPathVariable names a file, that file is the font and no other is
  // looked for; it must be a regular file (a named pipe is refused at once,
  // never waited on), and its name shows in a message with its control
  // characters escaped.
  static const TFreeTypeGlyphSource& Instance();

  ~TFreeTypeGlyphSource() override;
  TFreeTypeGlyphSource(const TFreeTypeGlyphSource&) = delete;
  TFreeTypeGlyphSource& operator=(const TFreeTypeGlyphSource&) = delete;

  int Ascent() const override { return ascent_; }
  int LineHeight() const override { return lineHeight_; }

  // Rendered on first use; a character the font cannot render keeps an
  // empty cell of no width.
  const TGlyph& Glyph(unsigned char character) const override;

 private:
  struct TFace;
  explicit TFreeTypeGlyphSource(std::unique_ptr<TFace> face);

  std::unique_ptr<TFace> face_;
  int ascent_ = 0;
  int lineHeight_ = 0;
};

// TFreeTypeGlyphSource::Instance(), as a TGlyphSourceAccess.
const TGlyphSource& FreeTypeGlyphSource();

}  // namespace morvena
