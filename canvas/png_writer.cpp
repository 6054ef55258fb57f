#include "canvas/png_writer.h"

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace morvena {

namespace {

// Where the encoder's output goes, and why it stopped if it did.
struct TPngSink {
  int fd = -1;
  int writeErrno = 0;      // errno of a failed write()
  char message[256] = {};  // libpng's own reason otherwise
};

void WriteToSink(png_structp png, png_bytep data, std::size_t length) {
  auto* sink = static_cast<TPngSink*>(png_get_io_ptr(png));
  while (length > 0) {
    const ssize_t written = ::write(sink->fd, data, length);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      sink->writeErrno = errno;
      png_error(png, "write failed");
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void FlushSink(png_structp) {}

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<TPngSink*>(png_get_error_ptr(png));
  std::strncpy(sink->message, message, sizeof sink->message - 1);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Encodes the canvas into sink.fd; false when libpng or a write failed.
// libpng reports errors by longjmp back to the setjmp here, so no object
// with a destructor may be alive in the frames it jumps over: `row` is the
// caller's.
bool Encode(const TImageCanvas& canvas, TPngSink& sink, std::uint8_t* row) {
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
  // the size (the 400 x 400 plot: about 1 ms and 11 kB against 4 ms and 8 kB).
  // Run-length matches reach back one byte only, so a small window and small
  // buffers lose almost nothing and spare the first touch of 250 kB of memory.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_window_bits(png, 10);
  png_set_compression_mem_level(png, 3);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const auto width = static_cast<png_uint_32>(canvas.Width());
  const auto height = static_cast<png_uint_32>(canvas.Height());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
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
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, const std::string& reason) {
  throw TPngWriteError("cannot write PNG file \"" + path.string() + "\": " + reason);
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// A new file beside `path`, created here and by no one else; its name and
// descriptor. Readable and writable as umask allows, as `path` would be. The
// name is short so that it fits wherever `path`'s own name fits.
std::pair<std::filesystem::path, int> CreateTemporaryFile(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string stem = ".png-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path temporary = folder / (stem + std::to_string(counter.fetch_add(1)));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return {std::move(temporary), fd};
    }
    if (errno != EEXIST || attempt == 100) {
      ThrowWriteError(path, ErrnoText(errno));
    }
  }
}

}  // namespace

void WritePng(const TImageCanvas& canvas, const std::filesystem::path& path) {
  if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
    ThrowWriteError(path, ErrnoText(EISDIR));
  }
  // Renaming over a device or a pipe would replace it, not write to it.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    ThrowWriteError(path, S_ISDIR(existing.st_mode) ? ErrnoText(EISDIR) : "not a regular file");
  }
  std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(canvas.Width()));
  const auto [temporary, fd] = CreateTemporaryFile(path);
  TPngSink sink;
  sink.fd = fd;
  const bool encoded = Encode(canvas, sink, row.data());
  const bool closed = ::close(fd) == 0;
  const int closeErrno = errno;
  std::string reason;
  if (!encoded) {
    reason = sink.writeErrno != 0 ? ErrnoText(sink.writeErrno) : std::string("libpng: ") + sink.message;
  } else if (!closed) {
    reason = ErrnoText(closeErrno);
  } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = ErrnoText(errno);
  } else {
    return;
  }
  ::unlink(temporary.c_str());
  ThrowWriteError(path, reason);
}

}  // namespace morvena
