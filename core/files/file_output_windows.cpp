// WriteFileAtomically and WriteOutput on Windows, through the wide-character
// calls so that any name works, whatever the ANSI code page. The contract is
// file_output.h's; what Windows has no counterpart of (descriptors reached
// by name, owners and permission bits, symbolic links followed by hand)
// falls away: a name is a file, a device such as NUL or CON, or a folder.
//
// The bytes go to a new temporary file ".morvena-PID-N" beside the file,
// are flushed to the disk, and the temporary then takes the file's place:
// ReplaceFileW over an existing file (which keeps the file's attributes and
// security), MoveFileExW with write-through for a new one, so a reader sees
// the old file or the whole new one. Ctrl-C or Ctrl-Break during the write
// removes the temporary (files/interrupt_cleanup_windows.cpp).
#include "files/file_output.h"

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <io.h>
#include <windows.h>

#include "files/interrupt_cleanup.h"
#include "files/message_text.h"
#include "files/path_name.h"

namespace morvena {
namespace {

namespace fs = std::filesystem;

// The texts of the C library's errno, which Linux's messages use, for the
// Windows errors a write meets: a message reads the same on both systems.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    default:
      return EIO;
  }
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }
std::string ErrorText(DWORD error) { return ErrnoText(ErrnoOf(error)); }

[[noreturn]] void ThrowWriteError(std::string_view kind, const fs::path& path, const std::string& reason) {
  throw TFileWriteError("cannot write " + std::string(kind) + " file \"" + EscapedForMessage(NameOfPath(path)) +
                        "\": " + reason);
}

// 0 when every byte went out, else the Windows error of the failed write.
DWORD WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return ::GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;  // a device that takes nothing would keep us here for ever
    bytes.remove_prefix(written);
  }
  return 0;
}

class THandle {
 public:
  explicit THandle(HANDLE handle) : handle_(handle) {}
  ~THandle() {
    if (Valid()) ::CloseHandle(handle_);
  }
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // Closes it now; false with GetLastError() set when that failed.
  bool Close() {
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    return ::CloseHandle(handle) != 0;
  }

 private:
  HANDLE handle_;
};

// A device (NUL, CON, a pipe's name) is written straight, never replaced.
// nullopt when `path` names no device.
std::optional<bool> WroteToDevice(const fs::path& path, std::string_view bytes, std::string_view kind) {
  THandle device(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!device.Valid()) return std::nullopt;
  const DWORD type = ::GetFileType(device.Get());
  if (type == FILE_TYPE_DISK) return std::nullopt;
  if (const DWORD failure = WriteAll(device.Get(), bytes); failure != 0) ThrowWriteError(kind, path, ErrorText(failure));
  return true;
}

// A file beside `target`, ".morvena-PID-N", created here and by no one else;
// `guard` removes it should the user interrupt the program. It is opened
// sharing deletion, so that the interrupt can remove it while it is open.
std::pair<fs::path, HANDLE> CreateTemporaryFile(const fs::path& target, std::optional<TRemoveOnInterrupt>& guard,
                                                std::string_view kind, const fs::path& named) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(L".");
  const std::wstring stem = L".morvena-" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (int attempt = 0;; ++attempt) {
    fs::path temporary = folder / (stem + std::to_wstring(counter.fetch_add(1)));
    guard.reset();
    guard.emplace(temporary);
    const HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return {std::move(temporary), handle};
    const DWORD error = ::GetLastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100) {
      // A folder in the name that is a file: what Linux calls it.
      const DWORD folderAttributes = ::GetFileAttributesW(folder.c_str());
      if (error == ERROR_PATH_NOT_FOUND && folderAttributes != INVALID_FILE_ATTRIBUTES &&
          (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowWriteError(kind, named, ErrnoText(ENOTDIR));
      }
      ThrowWriteError(kind, named, ErrorText(error));
    }
  }
}

// The temporary takes the target's place; 0 or the Windows error.
DWORD PutInPlace(const fs::path& temporary, const fs::path& target, bool targetExists) {
  if (targetExists &&
      ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return 0;
  }
  // A new file; or a file system where replacing is not offered.
  if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  return ::GetLastError();
}

void ReplaceRegularFile(const fs::path& path, DWORD attributes, std::string_view bytes, std::string_view kind) {
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A read-only file is the user's "do not write"; replacing would ignore it.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) ThrowWriteError(kind, path, ErrnoText(EACCES));

  std::optional<TRemoveOnInterrupt> guard;
  const auto [temporary, handle] = CreateTemporaryFile(path, guard, kind, path);
  THandle file(handle);
  DWORD failure = WriteAll(file.Get(), bytes);
  // On the disk before the rename: a crash of the machine leaves the old
  // file or the new one, never an empty one.
  if (failure == 0 && !::FlushFileBuffers(file.Get())) failure = ::GetLastError();
  if (!file.Close() && failure == 0) failure = ::GetLastError();
  std::string reason;
  if (failure != 0) {
    reason = ErrorText(failure);
  } else if (guard->Interrupted()) {
    reason = "interrupted";
  } else if (const DWORD placed = PutInPlace(temporary, path, exists); placed != 0) {
    reason = guard->Interrupted() ? "interrupted" : ErrorText(placed);
  } else {
    return;
  }
  ::DeleteFileW(temporary.c_str());
  ThrowWriteError(kind, path, reason);
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
    ThrowWriteError(kind, path, ErrnoText(EISDIR));
  }
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME) {
      ThrowWriteError(kind, path, ErrorText(error));
    }
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowWriteError(kind, path, ErrnoText(EISDIR));
  }
  if (WroteToDevice(path, bytes, kind)) return;
  ReplaceRegularFile(path, attributes, bytes, kind);
}

void WriteOutput(const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (path != kStandardOutputPath) {
    WriteFileAtomically(path, bytes, kind);
    return;
  }
  // Descriptor 1 is in binary mode (morvena-cli sets it at start), so the
  // bytes go out as they are.
  while (!bytes.empty()) {
    const unsigned chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(bytes.size());
    const int written = ::_write(1, bytes.data(), chunk);
    if (written <= 0) {
      const int error = written < 0 ? errno : EIO;
      throw TFileWriteError("cannot write " + std::string(kind) + " file to standard output: " + ErrnoText(error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace morvena
