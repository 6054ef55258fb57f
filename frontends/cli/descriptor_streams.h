#pragma once
// Standard input and output as C++ streams that say why they failed. The
// library's own streams turn a failed read into a plain end of input and a
// failed write into a flag without a reason; morvena-cli must tell the user
// "No space left on device" and must not take a broken input for an empty one.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace morvena::cli {

// A read or write of a descriptor that failed; the message is one line such
// as "cannot write to standard output: No space left on device".
class TStreamError : public std::runtime_error {
 public:
  TStreamError(const std::string& message, int error) : std::runtime_error(message), error_(error) {}
  int Errno() const { return error_; }  // EPIPE when the reader has gone

 private:
  int error_;
};

// Reads a descriptor through a buffer of its own. A failed read throws
// TStreamError from underflow, so it reaches whoever reads the buffer
// directly (an istream over it would swallow it into badbit).
class TDescriptorReadBuffer : public std::streambuf {
 public:
  TDescriptorReadBuffer(int fd, std::string name);

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::string name_;  // "standard input"
  std::unique_ptr<char[]> buffer_;
};

// Writes a descriptor through a buffer of its own; every failed write throws
// TStreamError. Give the ostream over it exceptions(std::ios::badbit) so the
// error reaches the writer instead of becoming a flag.
class TDescriptorWriteBuffer : public std::streambuf {
 public:
  TDescriptorWriteBuffer(int fd, std::string name);
  ~TDescriptorWriteBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  void WriteOut(const char* data, std::size_t size);

  int fd_;
  std::string name_;  // "standard output"
  std::unique_ptr<char[]> buffer_;
};

}  // namespace morvena::cli
