// The file writer on Windows, through the wide-character calls so that any
// name works, whatever the ANSI code page. The contract is file_output.h's;
// what Windows has no counterpart of (descriptors reached by name, owners
// and permission bits, symbolic links followed by hand) falls away: a name
// is a file, a device such as NUL or CON, or a folder.
//
// A file is staged as a new temporary file ".morvena-PID-RANDOM-N" beside
// it, its bytes flushed to the disk; placing it puts the temporary in the
// file's place: ReplaceFileW over an existing file (which keeps the file's
// attributes and security), MoveFileExW with write-through for a new one, so
// a reader sees the old file or the whole new one. A device is opened when
// staged and written when placed. Ctrl-C or Ctrl-Break before the set is
// placed removes every temporary of it (files/interrupt_cleanup_windows.cpp).
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <io.h>
#include <windows.h>

#include "files/file_output.h"
#include "files/interrupt_cleanup.h"
#include "files/path_name.h"
#include "files/staged_output.h"
#include "files/temporary_name.h"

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
  THandle(THandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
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

// A device (NUL, CON, a pipe's name), opened when staged and written
// straight when placed, never replaced.
class TStagedDevice final : public TStagedOutput {
 public:
  TStagedDevice(THandle device, fs::path named, std::string_view bytes, std::string_view kind)
      : device_(std::move(device)), named_(std::move(named)), bytes_(bytes), kind_(kind) {}
  bool IsStream() const override { return true; }
  void Place() override {
    if (const DWORD failure = WriteAll(device_.Get(), bytes_); failure != 0) {
      ThrowWriteError(kind_, named_, ErrorText(failure));
    }
  }

 private:
  THandle device_;
  fs::path named_;
  std::string_view bytes_;
  std::string_view kind_;
};

// The device `path` names, opened for writing; nullopt when it names none
// (a file, a folder, nothing yet).
std::optional<THandle> OpenedDevice(const fs::path& path) {
  THandle device(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!device.Valid() || ::GetFileType(device.Get()) == FILE_TYPE_DISK) return std::nullopt;
  return device;
}

// A complete temporary file beside `target`, which takes the target's place
// when placed and is removed when not.
class TStagedFile final : public TStagedOutput {
 public:
  TStagedFile(fs::path target, bool targetExists, fs::path named, std::string_view kind)
      : target_(std::move(target)), targetExists_(targetExists), named_(std::move(named)), kind_(kind) {}
  ~TStagedFile() override {
    if (created_ && !placed_) ::DeleteFileW(temporary_.c_str());
  }
  bool IsStream() const override { return false; }
  bool Interrupted() const { return guard_ && guard_->Interrupted(); }

  // Creates the temporary file `temporary` for writing, sharing deletion
  // only, so that an interrupt can remove it while it is open; its handle,
  // or INVALID_HANDLE_VALUE with GetLastError() set. The name is guarded
  // before the file exists, so that no moment passes with the file there
  // and nothing to remove it.
  HANDLE CreateTemporary(fs::path temporary) {
    temporary_ = std::move(temporary);
    guard_.reset();
    guard_.emplace(temporary_);
    const HANDLE handle = ::CreateFileW(temporary_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    created_ = handle != INVALID_HANDLE_VALUE;
    return handle;
  }

  void Place() override {
    if (Interrupted()) ThrowWriteError(kind_, named_, "interrupted");
    if (const DWORD failure = PutInPlace(); failure != 0) {
      ThrowWriteError(kind_, named_, Interrupted() ? "interrupted" : ErrorText(failure));
    }
    placed_ = true;
  }

 private:
  // The temporary takes the target's place; 0 or the Windows error.
  DWORD PutInPlace() const {
    if (targetExists_ && ::ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                        nullptr, nullptr)) {
      return 0;
    }
    // A new file; one removed since it was staged; or a file system where
    // replacing is not offered.
    if (::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return ::GetLastError();
  }

  fs::path target_;
  bool targetExists_;
  fs::path named_;
  std::string_view kind_;
  fs::path temporary_;
  std::optional<TRemoveOnInterrupt> guard_;
  bool created_ = false;
  bool placed_ = false;
};

// A temporary's name in wide characters (it is plain ASCII).
std::wstring NewTemporaryName() {
  const std::string name = TemporaryFileName(::GetCurrentProcessId());
  return std::wstring(name.begin(), name.end());
}

// The bytes in a new temporary file beside the regular file `path` (or the
// name of one still to be created), flushed to the disk.
std::unique_ptr<TStagedOutput> StageRegularFile(const fs::path& path, DWORD attributes, std::string_view bytes,
                                                std::string_view kind) {
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A read-only file is the user's "do not write"; replacing would ignore it.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) ThrowWriteError(kind, path, ErrnoText(EACCES));

  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
  auto staged = std::make_unique<TStagedFile>(path, exists, path, kind);
  for (int attempt = 0;; ++attempt) {
    THandle file(staged->CreateTemporary(folder / NewTemporaryName()));
    if (!file.Valid()) {
      const DWORD error = ::GetLastError();
      if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < 100) continue;
      // A folder in the name that is a file: what Linux calls it.
      const DWORD folderAttributes = ::GetFileAttributesW(folder.c_str());
      if (error == ERROR_PATH_NOT_FOUND && folderAttributes != INVALID_FILE_ATTRIBUTES &&
          (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowWriteError(kind, path, ErrnoText(ENOTDIR));
      }
      ThrowWriteError(kind, path, ErrorText(error));
    }
    DWORD failure = WriteAll(file.Get(), bytes);
    // On the disk before the rename: a crash of the machine leaves the old
    // file or the new one, never an empty one.
    if (failure == 0 && !::FlushFileBuffers(file.Get())) failure = ::GetLastError();
    if (!file.Close() && failure == 0) failure = ::GetLastError();
    if (failure != 0) ThrowWriteError(kind, path, ErrorText(failure));
    if (staged->Interrupted()) ThrowWriteError(kind, path, "interrupted");
    return staged;
  }
}

}  // namespace

// Windows follows a link itself when a file is opened; the writer names no
// link by hand.
fs::path FollowedLinks(const fs::path& path) { return path; }

std::unique_ptr<TStagedOutput> StageOutput(const fs::path& path, std::string_view bytes, std::string_view kind) {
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
  if (std::optional<THandle> device = OpenedDevice(path)) {
    return std::make_unique<TStagedDevice>(std::move(*device), path, bytes, kind);
  }
  return StageRegularFile(path, attributes, bytes, kind);
}

// Descriptor 1 is in binary mode (morvena-cli sets it at start), so the
// bytes go out as they are.
int WriteToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const unsigned chunk = bytes.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(bytes.size());
    const int written = ::_write(1, bytes.data(), chunk);
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace morvena
