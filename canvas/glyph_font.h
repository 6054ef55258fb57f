#pragma once
// The one text font of every image canvas: "Liberation Sans" at an em size of
// 11 pixels, rendered monochrome (no antialiasing) through FreeType. It is
// loaded once per process, on first use, and its glyphs are rendered once each
// and kept.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace morvena {

inline constexpr const char* kFontFamily = "Liberation Sans";
inline constexpr int kFontPixelSize = 11;
inline constexpr const char* kFontPathVariable = "MORVENA_FONT";

// One character, ready to be copied onto a surface.
struct TGlyph {
  int advance = 0;  // pixels from this character cell's left edge to the next one's
  int left = 0;     // the bitmap's left column, relative to the cell's left edge
  int top = 0;      // the bitmap's top row, relative to the baseline (negative: above it)
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> ink;  // width * height, row after row, 1 where the glyph is inked
};

class TGlyphFont {
 public:
  // The process-wide font, loaded by the first call (thread-safe). Throws
  // std::runtime_error naming the font and the package fonts-liberation when
  // the font cannot be found or loaded, and std::bad_alloc when memory ran
  // out on the way; a later call tries again. When the environment variable
  // kFontPathVariable names a file, that file is the font and no other is
  // looked for; it must be a regular file (a named pipe is refused at once,
  // never waited on), and its name shows in a message with its control
  // characters escaped.
  static const TGlyphFont& Instance();

  ~TGlyphFont();
  TGlyphFont(const TGlyphFont&) = delete;
  TGlyphFont& operator=(const TGlyphFont&) = delete;

  int Ascent() const { return ascent_; }          // pixels from a cell's top to the baseline
  int LineHeight() const { return lineHeight_; }  // a cell's height: ascender minus descender

  // The glyph of one byte of text, read as a Latin-1 character; rendered on
  // first use and the same object from then on. Safe from any thread. Throws
  // std::bad_alloc when memory runs out while rendering it.
  const TGlyph& Glyph(unsigned char character) const;

 private:
  struct TFace;
  explicit TGlyphFont(std::unique_ptr<TFace> face);

  std::unique_ptr<TFace> face_;
  int ascent_ = 0;
  int lineHeight_ = 0;
};

}  // namespace morvena
