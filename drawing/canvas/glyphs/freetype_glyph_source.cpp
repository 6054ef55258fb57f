#include "canvas/glyphs/freetype_glyph_source.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "text/escaped_text.h"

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

// FreeType's answer, with running out of memory told apart from a font that
// is not there: the one is std::bad_alloc, the other a false return.
bool Succeeded(FT_Error error) {
  if (error == FT_Err_Out_Of_Memory) {
    throw std::bad_alloc();
  }
  return error == 0;
}

bool IsWantedFace(FT_Face face) {
  return face->family_name != nullptr && std::strcmp(face->family_name, kFontFamily) == 0 &&
         face->style_name != nullptr && std::strcmp(face->style_name, kFontStyle) == 0 &&
         FT_IS_SCALABLE(face);
}

// A font file, mapped into memory read-only for FreeType to read.
class TMappedFile {
 public:
  TMappedFile() = default;
  TMappedFile(TMappedFile&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  TMappedFile& operator=(TMappedFile&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    return *this;
  }
  ~TMappedFile() {
    if (data_ != nullptr) {
      ::munmap(data_, size_);
    }
  }

  // The file at `path`, or an empty mapping and the reason in `failure`. The
  // file is opened without waiting, so a named pipe with no writer cannot
  // hold the program, and must be a regular file. Throws std::bad_alloc when
  // there is no memory to map it into.
  static TMappedFile Open(const std::string& path, std::string& failure) {
    TMappedFile mapped;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      failure = "FreeType cannot read " + EscapedForMessage(path);
      return mapped;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      failure = EscapedForMessage(path) + " is not a regular file";
      return mapped;
    }
    if (status.st_size <= 0) {
      ::close(fd);
      failure = "FreeType cannot read " + EscapedForMessage(path);
      return mapped;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    const int mapError = errno;
    ::close(fd);
    if (data == MAP_FAILED) {
      if (mapError == ENOMEM) {
        throw std::bad_alloc();
      }
      failure = "FreeType cannot read " + EscapedForMessage(path);
      return mapped;
    }
    mapped.data_ = data;
    mapped.size_ = size;
    return mapped;
  }

  bool Empty() const { return data_ == nullptr; }
  const FT_Byte* Bytes() const { return static_cast<const FT_Byte*>(data_); }
  FT_Long Size() const { return static_cast<FT_Long>(size_); }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

// The face in `file`, or null when the file holds another font or none.
// Throws std::bad_alloc when FreeType runs out of memory.
FT_Face OpenFace(FT_Library library, const TMappedFile& file, FT_Long index) {
  FT_Face face = nullptr;
  if (!Succeeded(FT_New_Memory_Face(library, file.Bytes(), file.Size(), index, &face))) {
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
  TMappedFile file;  // what `face` reads, for as long as it lives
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

  // Opens the face at `index` of the file at `path`; false, with the reason
  // in `failure`, when that is not the font.
  bool Open(const std::string& path, FT_Long index, std::string& failure) {
    TMappedFile mapped = TMappedFile::Open(path, failure);
    if (mapped.Empty()) {
      return false;
    }
    face = OpenFace(library, mapped, index);
    if (face == nullptr) {
      failure = "FreeType cannot read " + EscapedForMessage(path);
      return false;
    }
    file = std::move(mapped);
    return true;
  }
};

const TFreeTypeGlyphSource& TFreeTypeGlyphSource::Instance() {
  static const TFreeTypeGlyphSource font([] {
    auto loaded = std::make_unique<TFace>();
    if (!Succeeded(FT_Init_FreeType(&loaded->library))) {
      loaded->library = nullptr;
      ThrowFontMissing("FreeType could not be initialised");
    }
    std::string failure;
    const char* chosenPath = std::getenv(kFontPathVariable);
    if (chosenPath != nullptr && *chosenPath != '\0') {
      if (!loaded->Open(chosenPath, 0, failure)) {
        ThrowFontMissing(failure + ", named by " + kFontPathVariable);
      }
    } else if (!loaded->Open(kDebianFontPath, 0, failure)) {
      const auto [path, index] = FindFontFile();
      if (path.empty()) {
        ThrowFontMissing("fontconfig knows no such font");
      }
      if (!loaded->Open(path, index, failure)) {
        ThrowFontMissing(failure);
      }
    }
    if (!Succeeded(FT_Set_Pixel_Sizes(loaded->face, 0, kFontPixelSize))) {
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
  // A character the font cannot render keeps an empty cell of no width; one
  // that memory is short for is no picture at all.
  if (Succeeded(FT_Load_Char(face_->face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))) {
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
