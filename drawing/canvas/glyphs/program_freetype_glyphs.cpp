// A program built with MORVENA_GLYPH_SOURCE=freetype renders its text with
// FreeType from the font file installed on the machine.

#include "canvas/glyph_font.h"
#include "canvas/glyphs/freetype_glyph_source.h"

namespace morvena {

const TGlyphSource& ProgramGlyphSource() { return TFreeTypeGlyphSource::Instance(); }

}  // namespace morvena
