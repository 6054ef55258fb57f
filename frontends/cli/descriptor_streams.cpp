#include "cli/descriptor_streams.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "files/descriptor_write.h"
#include "files/error_text.h"

namespace morvena::cli {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// The buffers are left unwritten until the data comes: zeroing them would
// fault in 32 pages that a single run never needs, at every start.
std::unique_ptr<char[]> UnwrittenBuffer() { return std::unique_ptr<char[]>(new char[kBufferBytes]); }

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
      throw TStreamError("cannot read " + name_ + ": " + ErrorText(error), error);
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

// Through the file writer's own call, so that a failure is worded alike on
// every build (on Windows the C library's _write calls a full disk
// "Invalid argument").
void TDescriptorWriteBuffer::WriteOut(const char* data, std::size_t size) {
  if (const int error = WriteToDescriptor(fd_, std::string_view(data, size)); error != 0) {
    throw TStreamError("cannot write to " + name_ + ": " + ErrorText(error), error);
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
