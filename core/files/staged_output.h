#pragma once
// One output of a set as the operating system writes it: what a platform's
// file writer provides to the set (output_set.h), which decides the order
// and what is undone. The POSIX writer is file_output_posix.cpp.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace morvena {

// An output whose bytes are ready to go where its name leads.
//
// A file is staged as a complete temporary file beside it; Place renames the
// temporary over the file, after KeepOldVersion kept the file it replaces. A stream (a pipe, a terminal, a device, a
// descriptor this process already holds) is staged by opening it without
// waiting; Place writes the bytes into it, which cannot be taken back.
// Destroying an output that was not placed removes its temporary file.
class TStagedOutput {
 public:
  virtual ~TStagedOutput() = default;

  // True when Place writes into a stream rather than renaming a file.
  virtual bool IsStream() const = 0;

  // Puts the bytes in place; throws TFileWriteError.
  virtual void Place() = 0;

  // For a file, before any output of its set is placed: keeps a way to take
  // Place back, the old file under a second name beside it. False when
  // there is none (the file system cannot keep a second name), so that the
  // set places this file after those it can take back.
  virtual bool KeepOldVersion() { return false; }

  // Takes back a Place that succeeded, when a later output of the set
  // failed: the old file back under its name, or a file that was new
  // removed again. Throws nothing; what cannot be put back stays kept.
  virtual void Undo() noexcept {}

  // The whole set is placed: the kept old version goes.
  virtual void Settle() noexcept {}
};

// Stages `bytes` (which must outlive the result) for `path`; `kind` names
// the file in a message. Throws TFileWriteError, leaving nothing behind.
std::unique_ptr<TStagedOutput> StageOutput(const std::filesystem::path& path, std::string_view bytes,
                                           std::string_view kind);

// Writes every byte to the process's standard output, unbuffered. Returns 0,
// or the errno of the write that failed (files/descriptor_write.h).
int WriteToStandardOutput(std::string_view bytes);

// Throws the TFileWriteError of `kind` and `path` with `reason`, the file's
// name escaped for a message.
[[noreturn]] void ThrowWriteError(std::string_view kind, const std::filesystem::path& path, const std::string& reason);

}  // namespace morvena
