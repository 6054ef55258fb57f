// A program built with MORVENA_GLYPH_SOURCE=table draws its text from the
// glyph table made at build time: no font file is opened and no font
// library is loaded.

#include "canvas/glyph_font.h"
#include "canvas/glyphs/glyph_table_source.h"

namespace morvena {

const TGlyphSource& ProgramGlyphSource() { return TGlyphTableSource::Instance(); }

}  // namespace morvena
