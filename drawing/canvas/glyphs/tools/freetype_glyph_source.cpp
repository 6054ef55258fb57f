#include "canvas/glyphs/tools/freetype_glyph_source.h"

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace morvena {

namespace {

constexpr const char* kFontStyle = "Regular";

[[noreturn]] void ThrowUnreadable(const std::string& fontPath, const char* detail) {
  throw std::runtime_error("cannot render the font \"" + std::string(kFontFamily) + "\" from " + fontPath + ": " +
                           detail);
}

}  // namespace

struct TFreeTypeGlyphSource::TFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::array<std::optional<TGlyph>, 256> glyphs;

  ~TFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

TFreeTypeGlyphSource::TFreeTypeGlyphSource(const std::string& fontPath) : face_(std::make_unique<TFace>()) {
  if (FT_Init_FreeType(&face_->library) != 0) {
    face_->library = nullptr;
    ThrowUnreadable(fontPath, "FreeType could not be initialised");
  }
  if (FT_New_Face(face_->library, fontPath.c_str(), 0, &face_->face) != 0) {
    face_->face = nullptr;
    ThrowUnreadable(fontPath, "FreeType cannot read it");
  }
  const FT_Face face = face_->face;
  if (face->family_name == nullptr || std::strcmp(face->family_name, kFontFamily) != 0 ||
      face->style_name == nullptr || std::strcmp(face->style_name, kFontStyle) != 0 || !FT_IS_SCALABLE(face)) {
    ThrowUnreadable(fontPath, "it holds another font");
  }
  if (FT_Set_Pixel_Sizes(face, 0, kFontPixelSize) != 0) {
    ThrowUnreadable(fontPath, "it cannot be set to 11 pixels");
  }
  // FreeType rounds the scaled ascender up and the descender down to whole
  // pixels, so the cell holds every glyph's ink.
  const FT_Size_Metrics& metrics = face->size->metrics;
  ascent_ = static_cast<int>((metrics.ascender + 63) / 64);
  const int descent = static_cast<int>((-metrics.descender + 63) / 64);
  lineHeight_ = ascent_ + descent;
}

TFreeTypeGlyphSource::~TFreeTypeGlyphSource() = default;

const TGlyph& TFreeTypeGlyphSource::Glyph(unsigned char character) const {
  std::optional<TGlyph>& kept = face_->glyphs[character];
  if (kept) return *kept;
  TGlyph& glyph = kept.emplace();
  if (FT_Load_Char(face_->face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
    return glyph;
  }
  const FT_GlyphSlot slot = face_->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.advance = static_cast<int>((slot->advance.x + 32) / 64);
  glyph.left = slot->bitmap_left;
  glyph.top = -slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.ink.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
  const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int y = 0; y < glyph.height; ++y) {
    // A negative pitch stores the rows from the bottom up.
    const int memoryRow = bitmap.pitch < 0 ? glyph.height - 1 - y : y;
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(memoryRow) * stride;
    for (int x = 0; x < glyph.width; ++x) {
      const bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0
                                                                 : row[x] >= 128;
      glyph.ink[static_cast<std::size_t>(y * glyph.width + x)] = inked ? 1 : 0;
    }
  }
  return glyph;
}

}  // namespace morvena
