#include "cli/descriptor_streams.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace morvena::cli {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// Windows' C library counts the bytes of a read or write in an unsigned int;
// no call here passes more than a buffer's worth.
#ifdef _WIN32
using TIoCount = unsigned;
#else
using TIoCount = std::size_t;
#endif

// The buffers are left unwritten until the data comes: zeroing them would
// fault in 32 pages that a single run never needs, at every start.
std::unique_ptr<char[]> UnwrittenBuffer() { return std::unique_ptr<char[]>(new char[kBufferBytes]); }

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

TDescriptorReadBuffer::TDescriptorReadBuffer(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), buffer_(UnwrittenBuffer()) {
  setg(buffer_.get(), buffer_.get(), buffer_.get());
}

TDescriptorReadBuffer::int_type TDescriptorReadBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get(), kBufferBytes);
    if (got > 0) {
      setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) return traits_type::eof();
    if (errno != EINTR) {
      const int error = errno;
      throw TStreamError("cannot read " + name_ + ": " + ErrnoText(error), error);
    }
  }
}

TDescriptorWriteBuffer::TDescriptorWriteBuffer(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), buffer_(UnwrittenBuffer()) {
  setp(buffer_.get(), buffer_.get() + kBufferBytes);
}

TDescriptorWriteBuffer::~TDescriptorWriteBuffer() {
  // Whatever is left was meant to go out; a failure here has no one to tell.
  try {
    sync();
  } catch (const TStreamError&) {
  }
}

void TDescriptorWriteBuffer::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, static_cast<TIoCount>(size < kBufferBytes ? size : kBufferBytes));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : EIO;
      throw TStreamError("cannot write to " + name_ + ": " + ErrnoText(error), error);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

TDescriptorWriteBuffer::int_type TDescriptorWriteBuffer::overflow(int_type c) {
  sync();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int TDescriptorWriteBuffer::sync() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Emptied first: after a failure the bytes are lost, not offered again.
  setp(buffer_.get(), buffer_.get() + kBufferBytes);
  WriteOut(buffer_.get(), pending);
  return 0;
}

}  // namespace morvena::cli
