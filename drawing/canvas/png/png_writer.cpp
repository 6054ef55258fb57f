#include "canvas/png/png_writer.h"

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

#include "canvas/png/png_compression.h"
#include "canvas/png/png_palette.h"

namespace morvena {

namespace {

using png_detail::kMaxPaletteSize;
using png_detail::PackRow;
using png_detail::TPalette;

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
  png_set_compression_level(png, png_detail::kCompressionLevel);
  png_set_compression_strategy(png, png_detail::kCompressionStrategy);
  png_set_compression_window_bits(png, png_detail::kCompressionWindowBits);
  png_set_compression_mem_level(png, png_detail::kCompressionMemLevel);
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
  if (!png_detail::FindPalette(canvas, palette)) {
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
