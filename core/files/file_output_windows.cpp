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
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <io.h>
#include <windows.h>

#include "files/descriptor_write.h"
#include "files/error_text.h"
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
    case ERROR_FILE_TOO_LARGE:  // Linux's file-size limit, under Wine
      return EFBIG;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:  // a loop of links
      return ELOOP;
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
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    default:
      return EIO;
  }
}

std::string WindowsErrorText(DWORD error) { return ErrorText(ErrnoOf(error)); }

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
      ThrowWriteError(kind_, named_, WindowsErrorText(failure));
    }
  }

 private:
  THandle device_;
  fs::path named_;
  std::string_view bytes_;
  std::string_view kind_;
};

// Standard output or error, a file the shell opened ("> out", "1> out"),
// reached by a name (out itself, a link to it, /dev/stdout): written
// through the handle at its place, after what went there before, as on
// Linux.
class TStagedStandardOutput final : public TStagedOutput {
 public:
  TStagedStandardOutput(fs::path named, int fd, std::string_view bytes, std::string_view kind)
      : named_(std::move(named)), fd_(fd), bytes_(bytes), kind_(kind) {}
  bool IsStream() const override { return true; }
  void Place() override {
    if (const int failure = WriteToDescriptor(fd_, bytes_); failure != 0) {
      ThrowWriteError(kind_, named_, ErrorText(failure));
    }
  }

 private:
  fs::path named_;
  int fd_;
  std::string_view bytes_;
  std::string_view kind_;
};

// What tells one file from another: its volume and index, and, since Wine
// tells no volume for the standard handles it was started with (and some
// file systems' indexes are only unique together with it), its size and
// times as well.
struct TFileIdentity {
  ULONGLONG volume = 0;
  FILE_ID_128 index{};
  LARGE_INTEGER written{};
  LARGE_INTEGER changed{};
  LARGE_INTEGER size{};
};

std::optional<TFileIdentity> IdentityOf(HANDLE handle) {
  FILE_ID_INFO id{};
  FILE_BASIC_INFO basic{};
  FILE_STANDARD_INFO standard{};
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || ::GetFileType(handle) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id) ||
      !::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
      !::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)) {
    return std::nullopt;
  }
  return TFileIdentity{id.VolumeSerialNumber, id.FileId, basic.LastWriteTime, basic.ChangeTime, standard.EndOfFile};
}

bool SameFile(const TFileIdentity& a, const TFileIdentity& b) {
  const bool volumes = a.volume == b.volume || a.volume == 0 || b.volume == 0;
  return volumes && std::memcmp(&a.index, &b.index, sizeof a.index) == 0 &&
         a.written.QuadPart == b.written.QuadPart && a.changed.QuadPart == b.changed.QuadPart &&
         a.size.QuadPart == b.size.QuadPart;
}

// The descriptor that a name of the POSIX world spells (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1), as a user of a POSIX shell writes it; -1 for
// another name in /dev/fd or /proc. Wine would open such a name in its
// server's process, not this one, and write the picture into the server's
// /dev/null; Windows itself would look for a folder "dev".
std::optional<int> DescriptorSpelled(const fs::path& path) {
  const std::string name = path.generic_string();
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  for (const std::string folder : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
    if (!name.starts_with(folder)) continue;
    const std::string number = name.substr(folder.size());
    if (number == "0" || number == "1" || number == "2") return number[0] - '0';
    return -1;
  }
  if (name.starts_with("/proc/")) return -1;
  return std::nullopt;
}

// Names longer than this (in UTF-16 units) fit no folder of NTFS or of
// Linux's file systems.
constexpr std::size_t kMaxNameLength = 255;

// The device that Windows opens in place of a file of this name, with an
// extension or trailing blanks ("nul.svg", "aux.png", "COM1.svg", "nul
// .svg"): a write to it would vanish, or go to a port, while the run says
// it succeeded. The bare name ("NUL") is the device as the user named it.
std::optional<std::wstring> ReservedDeviceName(const fs::path& name) {
  const std::wstring& text = name.native();
  std::wstring base = text.substr(0, text.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  if (base.size() == text.size()) return std::nullopt;
  for (wchar_t& c : base) c = (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
  static const std::wstring kNames[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const std::wstring& device : kNames) {
    if (base == device) return base;
  }
  // COM0 to COM9 and LPT0 to LPT9, and with the superscript digits ¹ ² ³.
  const bool port = base.size() == 4 && (base.starts_with(L"COM") || base.starts_with(L"LPT"));
  const wchar_t digit = port ? base[3] : L'\0';
  if (port && ((digit >= L'0' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' || digit == L'\u00b3')) {
    return base;
  }
  return std::nullopt;
}

// The device `path` names, opened for writing; nullopt when it names none
// (a file, a folder, nothing yet).
std::optional<THandle> OpenedDevice(const fs::path& path) {
  THandle device(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!device.Valid() || ::GetFileType(device.Get()) == FILE_TYPE_DISK) return std::nullopt;
  return device;
}

// A temporary's name in wide characters (it is plain ASCII).
std::wstring NewTemporaryName() {
  const std::string name = TemporaryFileName(::GetCurrentProcessId());
  return std::wstring(name.begin(), name.end());
}

// A complete temporary file beside `target`, which takes the target's place
// when placed and is removed when not. The file it replaces is kept under a
// second name beside it (ReplaceFileW's backup) until the whole set is
// placed, so that a later failure can put it back.
class TStagedFile final : public TStagedOutput {
 public:
  TStagedFile(fs::path target, fs::path named, std::string_view kind)
      : target_(std::move(target)), named_(std::move(named)), kind_(kind) {}
  ~TStagedFile() override {
    if (created_ && !placed_) ::DeleteFileW(temporary_.c_str());
    Settle();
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

  // The name the replaced file will be kept under; Place makes it.
  bool KeepOldVersion() override {
    kept_ = temporary_.parent_path() / NewTemporaryName();
    keptGuard_.emplace(kept_);
    return true;
  }

  void Place() override {
    if (Interrupted()) ThrowWriteError(kind_, named_, "interrupted");
    if (const DWORD failure = PutInPlace(); failure != 0) {
      ThrowWriteError(kind_, named_, Interrupted() ? "interrupted" : WindowsErrorText(failure));
    }
    placed_ = true;
  }

  void Undo() noexcept override {
    if (!placed_) return;
    if (keptExists_) {
      // Over the new file, the old one is back with its own attributes and
      // security; should even that fail, it stays under its second name.
      if (::MoveFileExW(kept_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        keptExists_ = false;
      } else {
        keptGuard_.reset();
      }
    } else {
      ::DeleteFileW(target_.c_str());
    }
  }

  void Settle() noexcept override {
    if (keptExists_ && keptGuard_) ::DeleteFileW(kept_.c_str());
    keptExists_ = false;
    keptGuard_.reset();
  }

 private:
  // The temporary takes the target's place, the replaced file going to
  // kept_ when there is one; 0 or the Windows error. ReplaceFileW keeps the
  // replaced file's attributes and security on the new one.
  DWORD PutInPlace() {
    const wchar_t* kept = kept_.empty() ? nullptr : kept_.c_str();
    if (::ReplaceFileW(target_.c_str(), temporary_.c_str(), kept, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      keptExists_ = kept != nullptr;
      return 0;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      // The old file went to its second name and the new one did not
      // follow: the old one goes back.
      ::MoveFileExW(kept, target_.c_str(), MOVEFILE_WRITE_THROUGH);
      return error;
    }
    // No file there (a new one, or one removed since it was staged): the
    // temporary is renamed to it, never over a file that came meanwhile.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return error;
    if (::MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
    return ::GetLastError();
  }

  fs::path target_;
  fs::path named_;
  std::string_view kind_;
  fs::path temporary_;
  std::optional<TRemoveOnInterrupt> guard_;
  fs::path kept_;
  std::optional<TRemoveOnInterrupt> keptGuard_;
  bool keptExists_ = false;
  bool created_ = false;
  bool placed_ = false;
};

// The bytes in a new temporary file beside the regular file `path` (or the
// name of one still to be created), flushed to the disk.
std::unique_ptr<TStagedOutput> StageRegularFile(const fs::path& path, DWORD attributes, std::string_view bytes,
                                                std::string_view kind) {
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // A read-only file is the user's "do not write"; replacing would ignore it.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) ThrowWriteError(kind, path, ErrorText(EACCES));

  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(L".");
  auto staged = std::make_unique<TStagedFile>(path, path, kind);
  for (int attempt = 0;; ++attempt) {
    THandle file(staged->CreateTemporary(folder / NewTemporaryName()));
    if (!file.Valid()) {
      const DWORD error = ::GetLastError();
      if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < 100) continue;
      // A folder in the name that is a file: what Linux calls it.
      const DWORD folderAttributes = ::GetFileAttributesW(folder.c_str());
      if (error == ERROR_PATH_NOT_FOUND && folderAttributes != INVALID_FILE_ATTRIBUTES &&
          (folderAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        ThrowWriteError(kind, path, ErrorText(ENOTDIR));
      }
      ThrowWriteError(kind, path, WindowsErrorText(error));
    }
    DWORD failure = WriteAll(file.Get(), bytes);
    // On the disk before the rename: a crash of the machine leaves the old
    // file or the new one, never an empty one.
    if (failure == 0 && !::FlushFileBuffers(file.Get())) failure = ::GetLastError();
    if (!file.Close() && failure == 0) failure = ::GetLastError();
    if (failure != 0) ThrowWriteError(kind, path, WindowsErrorText(failure));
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
    ThrowWriteError(kind, path, ErrorText(EISDIR));
  }
  // A name longer than any file system here holds, said as Linux says it
  // (Windows would say the path was not found).
  for (const fs::path& part : path) {
    if (part.native().size() > kMaxNameLength) ThrowWriteError(kind, path, ErrorText(ENAMETOOLONG));
  }
  if (const std::optional<std::wstring> device = ReservedDeviceName(path.filename())) {
    ThrowWriteError(kind, path, "a name Windows keeps for the device " + NameOfPath(*device));
  }
  if (const std::optional<int> fd = DescriptorSpelled(path); fd && *fd != 1 && *fd != 2) {
    ThrowWriteError(kind, path, "a descriptor's name, which this build cannot follow (\"-\" is standard output)");
  } else if (fd) {
    return std::make_unique<TStagedStandardOutput>(path, *fd, bytes, kind);
  }
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME) {
      ThrowWriteError(kind, path, WindowsErrorText(error));
    }
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowWriteError(kind, path, ErrorText(EISDIR));
  }
  if (std::optional<THandle> device = OpenedDevice(path)) {
    return std::make_unique<TStagedDevice>(std::move(*device), path, bytes, kind);
  }
  if (DescriptorLeadsTo(1, path)) return std::make_unique<TStagedStandardOutput>(path, 1, bytes, kind);
  if (DescriptorLeadsTo(2, path)) return std::make_unique<TStagedStandardOutput>(path, 2, bytes, kind);
  return StageRegularFile(path, attributes, bytes, kind);
}

int WriteToStandardOutput(std::string_view bytes) { return WriteToDescriptor(1, bytes); }

bool DescriptorLeadsTo(int fd, const fs::path& path) {
  if (const std::optional<int> spelled = DescriptorSpelled(path)) return *spelled == fd;
  const std::optional<TFileIdentity> open = IdentityOf(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)));
  if (!open) return false;
  const THandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
  const std::optional<TFileIdentity> named = file.Valid() ? IdentityOf(file.Get()) : std::nullopt;
  return named && SameFile(*open, *named);
}

// Through the handle, as every file here is written: the C library's
// _write turns a full disk or a closed pipe into "Invalid argument".
int WriteToDescriptor(int fd, std::string_view bytes) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return EBADF;
  const DWORD failure = WriteAll(handle, bytes);
  return failure == 0 ? 0 : ErrnoOf(failure);
}

}  // namespace morvena
