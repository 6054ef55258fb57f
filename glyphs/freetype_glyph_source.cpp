#include "glyphs/freetype_glyph_source.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace morvena {

namespace {

// Where Debian's fonts-liberation puts the font. Asking fontconfig costs about
// 10 ms of initialisation per process, more than a whole command-line run may
// take, so this file is tried first and fontconfig only when it is missing.
constexpr const char* kDebianFontPath = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* kFontStyle = "Regular";

[[noreturn]] void ThrowFontMissing(const std::string& detail) {
  throw std::runtime_error(std::string("cannot load the font \"") + kFontFamily + "\" (" + detail +
                           "); install the package fonts-liberation");
}

bool IsWantedFace(FT_Face face) {
  return face->family_name != nullptr && std::strcmp(face->family_name, kFontFamily) == 0 &&
         face->style_name != nullptr && std::strcmp(face->style_name, kFontStyle) == 0 &&
         FT_IS_SCALABLE(face);
}

// The face at `path`, or null when the file is missing, unreadable or holds
// another font.
FT_Face OpenFace(FT_Library library, const char* path, FT_Long index) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, path, index, &face) != 0) {
    return nullptr;
  }
  if (!IsWantedFace(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

// Asks fontconfig for the file of the font; an empty path when it has none of
// that family (it would otherwise offer a substitute of different shapes).
std::pair<std::string, FT_Long> FindFontFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    return {};
  }
  std::pair<std::string, FT_Long> found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(kFontStyle));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match != nullptr) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(family), kFontFamily) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      found = {reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace

struct TFreeTypeGlyphSource::TFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // Rendering goes through the one FT_Face, which is not thread-safe; a
  // rendered glyph is published once and only read from then on.
  std::mutex renderMutex;
  std::array<std::unique_ptr<TGlyph>, 256> glyphs;
  std::array<std::atomic<const TGlyph*>, 256> published{};

  ~TFace() {
    if (face != nullptr) {
      FT_Done_Face(face);
    }
    if (library != nullptr) {
      FT_Done_FreeType(library);
    }
  }
};

const TFreeTypeGlyphSource& TFreeTypeGlyphSource::Instance() {
  static const TFreeTypeGlyphSource font([] {
    auto loaded = std::make_unique<TFace>();
    if (FT_Init_FreeType(&loaded->library) != 0) {
      loaded->library = nullptr;
      ThrowFontMissing("FreeType could not be initialised");
    }
    const char* chosenPath = std::getenv(kFontPathVariable);
    if (chosenPath != nullptr && *chosenPath != '\0') {
      loaded->face = OpenFace(loaded->library, chosenPath, 0);
      if (loaded->face == nullptr) {
        ThrowFontMissing(std::string("FreeType cannot read ") + chosenPath + ", named by " + kFontPathVariable);
      }
    }
    if (loaded->face == nullptr) {
      loaded->face = OpenFace(loaded->library, kDebianFontPath, 0);
    }
    if (loaded->face == nullptr) {
      const auto [path, index] = FindFontFile();
      if (path.empty()) {
        ThrowFontMissing("fontconfig knows no such font");
      }
      loaded->face = OpenFace(loaded->library, path.c_str(), index);
      if (loaded->face == nullptr) {
        ThrowFontMissing("FreeType cannot read " + path);
      }
    }
    if (FT_Set_Pixel_Sizes(loaded->face, 0, kFontPixelSize) != 0) {
      ThrowFontMissing("it cannot be set to 11 pixels");
    }
    return loaded;
  }());
  return font;
}

TFreeTypeGlyphSource::TFreeTypeGlyphSource(std::unique_ptr<TFace> face) : face_(std::move(face)) {
  // FreeType rounds the scaled ascender up and the descender down to whole
  // pixels, so the cell holds every glyph's ink.
  const FT_Size_Metrics& metrics = face_->face->size->metrics;
  ascent_ = static_cast<int>((metrics.ascender + 63) / 64);
  const int descent = static_cast<int>((-metrics.descender + 63) / 64);
  lineHeight_ = ascent_ + descent;
}

TFreeTypeGlyphSource::~TFreeTypeGlyphSource() = default;

const TGlyph& TFreeTypeGlyphSource::Glyph(unsigned char character) const {
  if (const TGlyph* ready = face_->published[character].load(std::memory_order_acquire)) {
    return *ready;
  }
  std::lock_guard lock(face_->renderMutex);
  if (const TGlyph* ready = face_->published[character].load(std::memory_order_relaxed)) {
    return *ready;
  }
  auto glyph = std::make_unique<TGlyph>();
  // A character the font cannot render keeps an empty cell of no width.
  if (FT_Load_Char(face_->face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
    const FT_GlyphSlot slot = face_->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph->advance = static_cast<int>((slot->advance.x + 32) / 64);
    glyph->left = slot->bitmap_left;
    glyph->top = -slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    glyph->ink.resize(static_cast<std::size_t>(glyph->width) * static_cast<std::size_t>(glyph->height));
    const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int y = 0; y < glyph->height; ++y) {
      // A negative pitch stores the rows from the bottom up.
      const int memoryRow = bitmap.pitch < 0 ? glyph->height - 1 - y : y;
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(memoryRow) * stride;
      for (int x = 0; x < glyph->width; ++x) {
        const bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0
                                                                   : row[x] >= 128;
        glyph->ink[static_cast<std::size_t>(y * glyph->width + x)] = inked ? 1 : 0;
      }
    }
  }
  const TGlyph* ready = glyph.get();
  face_->glyphs[character] = std::move(glyph);
  face_->published[character].store(ready, std::memory_order_release);
  return *ready;
}

const TGlyphSource& FreeTypeGlyphSource() { return TFreeTypeGlyphSource::Instance(); }

}  // namespace morvena
