#include "png/png_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace morvena {

namespace {

// Where the encoder's output goes, and why it stopped if it did.
struct TPngSink {
  std::string bytes;
  char message[256] = {};  // libpng's reason for giving up
  bool outOfMemory = false;

  // libpng and zlib give up for want of memory in these words.
  bool MemoryRanOut() const {
    return outOfMemory || std::strstr(message, "emory") != nullptr || std::strstr(message, "alloc") != nullptr;
  }
};

// No exception may cross libpng's C frames: a failed append is noted, and
// the encoding ends in std::bad_alloc once libpng has returned.
void WriteToSink(png_structp png, png_bytep data, std::size_t length) {
  auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
  if (sink->outOfMemory) {
    return;
  }
  try {
    sink->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    sink->outOfMemory = true;
  }
}

void FlushSink(png_structp) {}

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<TPngSink*>(png_get_error_ptr(png));
  std::strncpy(sink->message, message, sizeof sink->message - 1);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// A picture of at most 256 colours as a palette, each pixel its index in
// the fewest bits the palette needs. A plot has four or five colours, so its
// file is a sixteenth of the bytes to compress that full colour would be,
// and compressing is most of the cost of writing it. The rows are packed
// one at a time as they go out, so no copy of the whole picture is made.
struct TPalette {
  std::vector<std::uint32_t> colours;  // 0xRRGGBB, in the order first met
  int bitDepth = 8;
};

constexpr std::size_t kMaxPaletteSize = 256;

std::uint32_t ColourOf(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

// Where `colour` stands in the palette; its size when it is not there.
std::size_t IndexOf(const TPalette& palette, std::uint32_t colour) {
  return static_cast<std::size_t>(std::find(palette.colours.begin(), palette.colours.end(), colour) -
                                  palette.colours.begin());
}

// False when the picture has more colours than a palette holds.
bool FindPalette(const TImageCanvas& canvas, TPalette& palette) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  const std::uint32_t* pixels = canvas.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t colour = ColourOf(pixels[i]);
    if (i > 0 && colour == ColourOf(pixels[i - 1])) continue;
    if (IndexOf(palette, colour) < palette.colours.size()) continue;
    if (palette.colours.size() == kMaxPaletteSize) return false;
    palette.colours.push_back(colour);
  }
  const std::size_t size = palette.colours.size();
  palette.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  return true;
}

// One row of pixels as palette indices packed at the palette's bit depth,
// the leftmost pixel in the highest bits of its byte, as PNG stores them.
void PackRow(const std::uint32_t* pixels, int width, const TPalette& palette, std::uint8_t* row) {
  const int bits = palette.bitDepth;
  const int perByte = 8 / bits;
  std::uint32_t lastColour = ColourOf(pixels[0]);
  auto lastIndex = static_cast<std::uint8_t>(IndexOf(palette, lastColour));
  std::uint8_t packed = 0;
  int filled = 0;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t colour = ColourOf(pixels[x]);
    if (colour != lastColour) {
      lastColour = colour;
      lastIndex = static_cast<std::uint8_t>(IndexOf(palette, colour));
    }
    packed = static_cast<std::uint8_t>(packed | (lastIndex << (8 - bits * (filled + 1))));
    if (++filled == perByte) {
      *row++ = packed;
      packed = 0;
      filled = 0;
    }
  }
  if (filled > 0) {
    *row = packed;
  }
}

// Encodes the canvas into sink.bytes, with `palette` when it holds colours
// and in full colour otherwise; false when libpng failed. libpng reports
// errors by longjmp back to the setjmp here, so no object with a destructor
// may be alive in the frames it jumps over: `row` (room for a row in full
// colour) and `palette` are the caller's.
bool Encode(const TImageCanvas& canvas, const TPalette& palette, TPngSink& sink, std::uint8_t* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::strncpy(sink.message, "libpng could not allocate its state", sizeof sink.message - 1);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::strncpy(sink.message, "libpng could not allocate its state", sizeof sink.message - 1);
    return false;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteToSink, FlushSink);
  // A plot is long runs of one colour. Run-length deflate on unfiltered rows
  // takes a fifth of the time of the default settings for a file under twice
  // the size. Run-length matches reach back one byte only, so a small window
  // and small buffers lose almost nothing and spare the first touch of 250 kB
  // of memory.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_window_bits(png, 10);
  png_set_compression_mem_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const auto width = static_cast<png_uint_32>(canvas.Width());
  const auto height = static_cast<png_uint_32>(canvas.Height());
  const bool paletted = !palette.colours.empty();
  png_set_IHDR(png, info, width, height, paletted ? palette.bitDepth : 8,
               paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_color entries[kMaxPaletteSize];
  if (paletted) {
    for (std::size_t i = 0; i < palette.colours.size(); ++i) {
      const std::uint32_t colour = palette.colours[i];
      entries[i] = {static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                    static_cast<png_byte>(colour)};
    }
    png_set_PLTE(png, info, entries, static_cast<int>(palette.colours.size()));
  }
  png_write_info(png, info);
  const std::uint32_t* pixel = canvas.Bits();
  if (paletted) {
    for (png_uint_32 y = 0; y < height; ++y, pixel += width) {
      PackRow(pixel, static_cast<int>(width), palette, row);
      png_write_row(png, row);
    }
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint8_t* out = row;
      for (png_uint_32 x = 0; x < width; ++x, ++pixel) {
        *out++ = static_cast<std::uint8_t>(*pixel >> 16);
        *out++ = static_cast<std::uint8_t>(*pixel >> 8);
        *out++ = static_cast<std::uint8_t>(*pixel);
      }
      png_write_row(png, row);
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePng(const TImageCanvas& canvas) {
  TPalette palette;
  if (!FindPalette(canvas, palette)) {
    palette = {};
  }
  std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(canvas.Width()));
  TPngSink sink;
  const bool encoded = Encode(canvas, palette, sink, row.data());
  if (sink.MemoryRanOut()) {
    throw std::bad_alloc();
  }
  if (!encoded) {
    throw std::runtime_error(std::string("libpng: ") + sink.message);
  }
  return std::move(sink.bytes);
}

}  // namespace morvena
