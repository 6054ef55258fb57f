#include "png/png_writer.h"

#include <csetjmp>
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

// A picture of at most 256 colours as a palette and one index a pixel. A plot
// has four or five colours, so its file is a quarter of the bytes to
// compress that full colour would be, and compressing is most of the cost of
// writing it.
struct TIndexedPicture {
  std::vector<png_color> palette;
  std::vector<std::uint8_t> indices;  // row after row, one byte a pixel
  int bitDepth = 8;                   // the fewest bits a pixel the palette needs
};

constexpr std::size_t kMaxPaletteSize = 256;

bool IndexColours(const TImageCanvas& canvas, TIndexedPicture& picture) {
  const std::size_t count = static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height());
  std::vector<std::uint32_t> colours;
  picture.indices.resize(count);
  const std::uint32_t* pixels = canvas.Bits();
  std::uint32_t lastColour = 0;
  std::uint8_t lastIndex = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t colour = pixels[i] & 0xFFFFFFu;
    if (i == 0 || colour != lastColour) {
      std::size_t index = 0;
      while (index < colours.size() && colours[index] != colour) ++index;
      if (index == colours.size()) {
        if (colours.size() == kMaxPaletteSize) return false;
        colours.push_back(colour);
      }
      lastColour = colour;
      lastIndex = static_cast<std::uint8_t>(index);
    }
    picture.indices[i] = lastIndex;
  }
  for (const std::uint32_t colour : colours) {
    picture.palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                               static_cast<png_byte>(colour)});
  }
  const std::size_t size = colours.size();
  picture.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  return true;
}

// Encodes the canvas into sink.bytes, from `indexed` when it holds a palette
// and in full colour otherwise; false when libpng failed. libpng
// reports errors by longjmp back to the setjmp here, so no object with a
// destructor may be alive in the frames it jumps over: `row` and `indexed`
// are the caller's.
bool Encode(const TImageCanvas& canvas, const TIndexedPicture& indexed, TPngSink& sink, std::uint8_t* row) {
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
  const bool paletted = !indexed.palette.empty();
  png_set_IHDR(png, info, width, height, paletted ? indexed.bitDepth : 8,
               paletted ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (paletted) {
    png_set_PLTE(png, info, indexed.palette.data(), static_cast<int>(indexed.palette.size()));
  }
  png_write_info(png, info);
  if (paletted) {
    // Rows go in at one byte a pixel; libpng packs them to the bit depth.
    png_set_packing(png);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_write_row(png, indexed.indices.data() + static_cast<std::size_t>(y) * width);
    }
  } else {
    const std::uint32_t* pixel = canvas.Bits();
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
  TIndexedPicture indexed;
  std::vector<std::uint8_t> row;
  if (!IndexColours(canvas, indexed)) {
    indexed = {};
    row.resize(3 * static_cast<std::size_t>(canvas.Width()));
  }
  TPngSink sink;
  const bool encoded = Encode(canvas, indexed, sink, row.data());
  if (sink.MemoryRanOut()) {
    throw std::bad_alloc();
  }
  if (!encoded) {
    throw std::runtime_error(std::string("libpng: ") + sink.message);
  }
  return std::move(sink.bytes);
}

}  // namespace morvena
