#include "canvas/png/zlib_png_encoder.h"

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "canvas/png/png_compression.h"
#include "canvas/png/png_palette.h"

namespace morvena {
namespace {

using png_detail::TPalette;

// libpng's output buffer: a full one goes out as an IDAT chunk of its size.
constexpr std::size_t kIdatChunkBytes = 8192;

void AppendBigEndian(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>(value >> 16);
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value);
}

void AppendChunk(std::string& out, const char (&type)[5], std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// libpng shrinks zlib's window for a small picture, where the whole data and
// deflate's lookahead (262 bytes) fit in half of it.
int WindowBitsFor(std::uint64_t dataSize) {
  int windowBits = png_detail::kCompressionWindowBits;
  if (dataSize <= 16384) {
    unsigned halfWindow = 1U << (windowBits - 1);
    while (dataSize + 262 <= halfWindow) {
      halfWindow >>= 1;
      --windowBits;
    }
  }
  return windowBits == 8 ? 9 : windowBits;
}

// libpng then rewrites the first chunk's zlib header to claim the smallest
// window the uncompressed data fits in, with the header's check bits anew.
void OptimiseStreamHeader(std::string& data, std::uint64_t dataSize) {
  if (dataSize > 16384 || data.size() < 2) return;
  unsigned cmf = static_cast<unsigned char>(data[0]);
  if ((cmf & 0x0f) != 8 || (cmf & 0xf0) > 0x70) return;
  unsigned cinfo = cmf >> 4;
  unsigned halfWindow = 1U << (cinfo + 7);
  if (dataSize > halfWindow) return;
  do {
    halfWindow >>= 1;
    --cinfo;
  } while (cinfo > 0 && dataSize <= halfWindow);
  cmf = (cmf & 0x0f) | (cinfo << 4);
  data[0] = static_cast<char>(cmf);
  unsigned flags = static_cast<unsigned char>(data[1]) & 0xe0;
  flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
  data[1] = static_cast<char>(flags);
}

// The deflate stream, written out in IDAT chunks as libpng writes them.
class TIdatWriter {
 public:
  TIdatWriter(std::string& out, std::uint64_t dataSize) : out_(out), dataSize_(dataSize), buffer_(kIdatChunkBytes) {
    const int status = deflateInit2(&stream_, png_detail::kCompressionLevel, Z_DEFLATED, WindowBitsFor(dataSize),
                                    png_detail::kCompressionMemLevel, png_detail::kCompressionStrategy);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK) throw std::runtime_error("zlib: cannot start compressing");
    Reset();
  }
  ~TIdatWriter() { deflateEnd(&stream_); }
  TIdatWriter(const TIdatWriter&) = delete;
  TIdatWriter& operator=(const TIdatWriter&) = delete;

  void Row(const std::uint8_t* bytes, std::size_t size) { Deflate(bytes, size, Z_NO_FLUSH); }
  void Finish() { Deflate(nullptr, 0, Z_FINISH); }

 private:
  void Reset() {
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
  }

  void WriteChunk(std::size_t size) {
    std::string data(reinterpret_cast<const char*>(buffer_.data()), size);
    if (first_) OptimiseStreamHeader(data, dataSize_);
    first_ = false;
    if (size > 0) AppendChunk(out_, "IDAT", data);
  }

  void Deflate(const std::uint8_t* bytes, std::size_t size, int flush) {
    stream_.next_in = const_cast<Bytef*>(bytes);
    stream_.avail_in = static_cast<uInt>(size);
    for (;;) {
      const int status = deflate(&stream_, flush);
      if (stream_.avail_out == 0) {
        WriteChunk(buffer_.size());
        Reset();
        if (status == Z_OK && flush != Z_NO_FLUSH) continue;
      }
      if (status == Z_OK && flush == Z_NO_FLUSH) {
        if (stream_.avail_in == 0) return;
        continue;
      }
      if (status == Z_STREAM_END && flush == Z_FINISH) {
        WriteChunk(buffer_.size() - stream_.avail_out);
        return;
      }
      if (status == Z_MEM_ERROR) throw std::bad_alloc();
      if (status == Z_OK || status == Z_BUF_ERROR) continue;
      throw std::runtime_error("zlib: compressing failed");
    }
  }

  std::string& out_;
  std::uint64_t dataSize_;
  std::vector<std::uint8_t> buffer_;
  z_stream stream_{};
  bool first_ = true;
};

}  // namespace

std::string EncodePngWithZlib(const TImageCanvas& canvas) {
  TPalette palette;
  if (!png_detail::FindPalette(canvas, palette)) palette = {};
  const bool paletted = !palette.colours.empty();
  const auto width = static_cast<std::uint32_t>(canvas.Width());
  const auto height = static_cast<std::uint32_t>(canvas.Height());
  const int bitDepth = paletted ? palette.bitDepth : 8;
  const std::size_t rowBytes =
      paletted ? (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitDepth) + 7) / 8 : 3 * std::size_t{width};
  // What libpng calls the image's size: every row with its filter byte,
  // capped where it no longer fits 32 bits.
  std::uint64_t dataSize = std::uint64_t{height} * (rowBytes + 1);
  if (dataSize > 0xffffffffu) dataSize = 0xffffffffu;

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += static_cast<char>(bitDepth);
  header += static_cast<char>(paletted ? 3 : 2);  // palette, or RGB
  header += std::string(3, '\0');                 // deflate, adaptive filtering, no interlace
  AppendChunk(out, "IHDR", header);
  if (paletted) {
    std::string entries;
    for (const std::uint32_t colour : palette.colours) {
      entries += static_cast<char>(colour >> 16);
      entries += static_cast<char>(colour >> 8);
      entries += static_cast<char>(colour);
    }
    AppendChunk(out, "PLTE", entries);
  }

  // Each row as libpng hands it to zlib: the filter byte (none), then the row.
  std::vector<std::uint8_t> row(1 + rowBytes);
  TIdatWriter idat(out, dataSize);
  const std::uint32_t* pixel = canvas.Bits();
  for (std::uint32_t y = 0; y < height; ++y, pixel += width) {
    if (paletted) {
      png_detail::PackRow(pixel, static_cast<int>(width), palette, row.data() + 1);
    } else {
      std::uint8_t* rgb = row.data() + 1;
      for (std::uint32_t x = 0; x < width; ++x) {
        *rgb++ = static_cast<std::uint8_t>(pixel[x] >> 16);
        *rgb++ = static_cast<std::uint8_t>(pixel[x] >> 8);
        *rgb++ = static_cast<std::uint8_t>(pixel[x]);
      }
    }
    idat.Row(row.data(), row.size());
  }
  idat.Finish();
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace morvena
