#include "files/file_output.h"

#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/interrupt_cleanup.h"
#include "files/message_text.h"

namespace morvena {
namespace {

namespace fs = std::filesystem;

// As many links in a row as the kernel itself follows before it gives up.
constexpr int kMaxLinksFollowed = 40;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

[[noreturn]] void ThrowWriteError(std::string_view kind, const fs::path& path, const std::string& reason) {
  throw TFileWriteError("cannot write " + std::string(kind) + " file \"" + EscapedForMessage(path.string()) +
                        "\": " + reason);
}

// 0 when every byte went out, else the errno of the failed write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (written == 0) {
      return EIO;  // a device that takes nothing would keep us here for ever
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Opens what `path` names (following every link) and writes the bytes into
// it as they are: a pipe, a terminal, a device. The open never waits: a
// named pipe that no program reads is refused at once instead of holding
// the program until one comes.
void WriteStraight(const fs::path& path, std::string_view bytes, std::string_view kind, int extraFlags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | extraFlags);
  if (fd < 0) {
    ThrowWriteError(kind, path, errno == ENXIO ? "a pipe that no program reads" : ErrnoText(errno));
  }
  struct stat opened {};
  const bool fits = ::fstat(fd, &opened) == 0 &&
                    (S_ISREG(opened.st_mode) || S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode));
  const int flags = ::fcntl(fd, F_GETFL);
  if (!fits || flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
    ::close(fd);
    ThrowWriteError(kind, path, "not a file, a pipe or a device");
  }
  const int writeErrno = WriteAll(fd, bytes);
  const int closeErrno = ::close(fd) == 0 ? 0 : errno;
  if (writeErrno != 0 || (closeErrno != 0 && closeErrno != EINTR)) {
    ThrowWriteError(kind, path, ErrnoText(writeErrno != 0 ? writeErrno : closeErrno));
  }
}

// True when `path` is spelled as one of this process's descriptors,
// /proc/self/fd/N, /proc/thread-self/fd/N, /proc/PID/fd/N or /dev/fd/N, so
// that a name of one that is not open can say so.
bool SpellsOwnDescriptor(const fs::path& path) {
  const std::string text = path.lexically_normal().string();
  for (const std::string& folder : {std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"),
                                    "/proc/" + std::to_string(::getpid()) + "/fd/", std::string("/dev/fd/")}) {
    if (!text.starts_with(folder)) continue;
    const std::string digits = text.substr(folder.size());
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
  }
  return false;
}

// The lowest of this process's descriptors that is open for writing on the
// very object `reached` describes (the same device and inode), whatever name
// led there: /dev/stdout, fd/1 from /dev, /proc/self/root/..., a link, or the
// file's own name when the shell opened it with "> out". That descriptor is
// the stream the user meant, shared offset and all: after `--format csv` the
// picture follows the data in `> out`, it does not replace the file that
// holds it. The descriptors are read from /proc/self/fd into a buffer on the
// stack, so this works when memory has run out.
#ifdef __EMSCRIPTEN__
// A WebAssembly program under node has no /proc to list its descriptors
// in; a name is written as a file.
std::optional<int> OwnDescriptorOn(const struct stat&) { return std::nullopt; }
#else
std::optional<int> OwnDescriptorOn(const struct stat& reached) {
  const int folder = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    return std::nullopt;
  }
  std::optional<int> found;
  alignas(8) char buffer[4096];
  for (ssize_t got; (got = ::getdents64(folder, buffer, sizeof buffer)) > 0;) {
    for (ssize_t offset = 0; offset < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + offset);
      offset += entry->d_reclen;
      char* end = nullptr;
      const long number = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0' || number == folder || number > 0x7FFFFFFF) continue;
      const int fd = static_cast<int>(number);
      struct stat open {};
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(fd, &open) != 0) continue;
      if (open.st_dev == reached.st_dev && open.st_ino == reached.st_ino && (!found || fd < *found)) found = fd;
    }
  }
  ::close(folder);
  return found;
}
#endif

void WriteToDescriptor(int fd, const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (::fcntl(fd, F_GETFD) == -1) {
    ThrowWriteError(kind, path, ErrnoText(EBADF));
  }
  if (const int failure = WriteAll(fd, bytes); failure != 0) {
    ThrowWriteError(kind, path, ErrnoText(failure));
  }
}

// The path that `path` leads to once every symbolic link in its last part is
// followed; `path` itself when that is no link. A link's relative target is
// taken from the link's own folder.
fs::path FollowLinks(const fs::path& path, std::string_view kind) {
  fs::path current = path;
  for (int hops = 0;; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return current;
    }
    if (hops == kMaxLinksFollowed) {
      ThrowWriteError(kind, path, ErrnoText(ELOOP));
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) {
      ThrowWriteError(kind, path, error.message());
    }
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

// A file beside `target`, ".morvena-PID-N", created here and by no one else,
// with its descriptor; `guard` removes it should the program be interrupted.
// Its name is short so that it fits wherever the target's own name fits.
std::pair<fs::path, int> CreateTemporaryFile(const fs::path& target, std::optional<TRemoveOnInterrupt>& guard,
                                             std::string_view kind, const fs::path& named) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string stem = ".morvena-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    fs::path temporary = folder / (stem + std::to_string(counter.fetch_add(1)));
    guard.reset();
    guard.emplace(temporary);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return {std::move(temporary), fd};
    }
    if (errno != EEXIST || attempt == 100) {
      ThrowWriteError(kind, named, ErrnoText(errno));
    }
  }
}

// The new file takes the old one's place in every respect a user set:
// owner (only root may give a file away) and permission bits, except the
// set-user-ID and set-group-ID bits: a picture is no program, and new
// contents must not run with the rights the old ones were given.
int TakeOverOwnerAndMode(int fd, const struct stat& old) {
  if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return errno;
  }
  return ::fchmod(fd, old.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}) == 0 ? 0 : errno;
}

void ReplaceRegularFile(const fs::path& named, const fs::path& target, const struct stat* existing,
                        std::string_view bytes, std::string_view kind) {
  // Renaming needs only the folder's permission; the file's own is what the
  // user expects to be asked. Checked with the effective ids, as open(2) would.
  if (existing != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    ThrowWriteError(kind, named, ErrnoText(errno));
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    ThrowWriteError(kind, named, ErrnoText(errno));
  }

  std::optional<TRemoveOnInterrupt> guard;
  const auto [temporary, fd] = CreateTemporaryFile(target, guard, kind, named);
  int failure = existing != nullptr ? TakeOverOwnerAndMode(fd, *existing) : 0;
  if (failure == 0) {
    failure = WriteAll(fd, bytes);
  }
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) {
    failure = errno;
  }
  std::string reason;
  if (failure != 0) {
    reason = ErrnoText(failure);
  } else if (guard->Interrupted()) {
    reason = "interrupted";
  } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = guard->Interrupted() ? "interrupted" : ErrnoText(errno);
  } else {
    return;
  }
  ::unlink(temporary.c_str());
  ThrowWriteError(kind, named, reason);
}

}  // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
    ThrowWriteError(kind, path, ErrnoText(EISDIR));
  }
  // What the name leads to, asked of the kernel: it also follows the links of
  // /proc, which name a pipe or terminal by no path at all.
  struct stat reached {};
  const bool exists = ::stat(path.c_str(), &reached) == 0;
  if (!exists && errno != ENOENT) {
    ThrowWriteError(kind, path, ErrnoText(errno));
  }
  if (!exists && SpellsOwnDescriptor(path)) {
    ThrowWriteError(kind, path, ErrnoText(EBADF));
  }
  if (exists) {
    if (const std::optional<int> fd = OwnDescriptorOn(reached)) {
      WriteToDescriptor(*fd, path, bytes, kind);
      return;
    }
  }
  if (exists && S_ISDIR(reached.st_mode)) {
    ThrowWriteError(kind, path, ErrnoText(EISDIR));
  }
  if (exists && S_ISBLK(reached.st_mode)) {
    ThrowWriteError(kind, path, "a block device, not a file");
  }
  if (exists && !S_ISREG(reached.st_mode)) {
    // Renaming over a pipe or a device would replace it, not write to it.
    WriteStraight(path, bytes, kind, 0);
    return;
  }

  const fs::path target = FollowLinks(path, kind);
  struct stat existing {};
  const bool targetExists = ::lstat(target.c_str(), &existing) == 0;
  if (exists && (!targetExists || existing.st_dev != reached.st_dev || existing.st_ino != reached.st_ino)) {
    // Another process's descriptor (/proc/PID/fd/N) on a file deleted or
    // moved since: its name leads elsewhere, so the file is written in place.
    WriteStraight(path, bytes, kind, O_TRUNC);
    return;
  }
  ReplaceRegularFile(path, target, targetExists ? &existing : nullptr, bytes, kind);
}

void WriteOutput(const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (path != kStandardOutputPath) {
    WriteFileAtomically(path, bytes, kind);
    return;
  }
  if (const int failure = WriteAll(STDOUT_FILENO, bytes); failure != 0) {
    throw TFileWriteError("cannot write " + std::string(kind) + " file to standard output: " + ErrnoText(failure));
  }
}

}  // namespace morvena
