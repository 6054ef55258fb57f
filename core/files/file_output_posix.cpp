// The file writer on POSIX systems: what a name leads to, asked of the
// kernel; temporary files made, renamed and removed relative to a descriptor
// of their folder.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/descriptor_write.h"
#include "files/error_text.h"
#include "files/file_output.h"
#include "files/interrupt_cleanup.h"
#include "files/staged_output.h"
#include "files/temporary_name.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef MORVENA_FILES_ACL
#include <acl/libacl.h>
#include <sys/acl.h>
#endif

namespace morvena {
namespace {

namespace fs = std::filesystem;

// As many links in a row as the kernel itself follows before it gives up.
constexpr int kMaxLinksFollowed = 40;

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

// A descriptor closed when it goes out of scope.
class TDescriptor {
 public:
  explicit TDescriptor(int fd = -1) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(TDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  TDescriptor& operator=(TDescriptor&&) = delete;
  int Get() const { return fd_; }
  // Closes it now; the errno of a failed close, else 0.
  int Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

#ifdef __EMSCRIPTEN__
// Under node a descriptor of a folder is the path the runtime remembers for
// it, which is stale once the folder has been renamed; node's own
// descriptor of the folder still leads to it, and on Linux /proc/self/fd
// says where it is now.
EM_JS(int, NodeFolderPathNow, (int fd, char* buffer, int size), {
  const stream = FS.getStream(fd);
  if (!stream) return -1;
  let path = stream.path;
  try {
    path = require("fs").readlinkSync("/proc/self/fd/" + stream.nfd);
  } catch (e) {
  }
  if (lengthBytesUTF8(path) + 1 > size) return -1;
  stringToUTF8(path, buffer, size);
  return 0;
});

// The runtime makes no hard links; node does. 0, or the errno.
EM_JS(int, NodeLink, (const char* from, const char* to), {
  try {
    require("fs").linkSync(UTF8ToString(from), UTF8ToString(to));
    return 0;
  } catch (e) {
    return ERRNO_CODES[e.code] || ERRNO_CODES.EIO;
  }
});

std::string InFolderNow(int folder, const std::string& name) {
  char path[4096];
  if (NodeFolderPathNow(folder, path, sizeof path) != 0) return name;
  return std::string(path) + "/" + name;
}
#endif

// Renames, links and removes `name` in the folder held open as `folder`;
// 0 or -1 with errno set, as the calls themselves.
int RenameInFolder(int folder, const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  return ::rename(InFolderNow(folder, from).c_str(), InFolderNow(folder, to).c_str());
#else
  return ::renameat(folder, from.c_str(), folder, to.c_str());
#endif
}

int LinkInFolder(int folder, const std::string& from, const std::string& to) {
#ifdef __EMSCRIPTEN__
  const int error = NodeLink(InFolderNow(folder, from).c_str(), InFolderNow(folder, to).c_str());
  errno = error;
  return error == 0 ? 0 : -1;
#else
  return ::linkat(folder, from.c_str(), folder, to.c_str(), 0);
#endif
}

int UnlinkInFolder(int folder, const std::string& name) {
#ifdef __EMSCRIPTEN__
  return ::unlink(InFolderNow(folder, name).c_str());
#else
  return ::unlinkat(folder, name.c_str(), 0);
#endif
}

std::string NewTemporaryName() { return TemporaryFileName(static_cast<std::uint64_t>(::getpid())); }

// A stream by name: a pipe, a terminal, another character device, opened
// without waiting when staged and written when placed.
class TStagedStream final : public TStagedOutput {
 public:
  TStagedStream(TDescriptor fd, fs::path named, std::string_view bytes, std::string_view kind)
      : fd_(std::move(fd)), named_(std::move(named)), bytes_(bytes), kind_(kind) {}
  bool IsStream() const override { return true; }
  void Place() override {
    const int writeErrno = WriteAll(fd_.Get(), bytes_);
    const int closeErrno = fd_.Close();
    if (writeErrno != 0 || closeErrno != 0) ThrowWriteError(kind_, named_, ErrorText(writeErrno != 0 ? writeErrno : closeErrno));
  }

 private:
  TDescriptor fd_;
  fs::path named_;
  std::string_view bytes_;
  std::string_view kind_;
};

// One of this process's own descriptors, written at its offset and left open.
class TStagedDescriptor final : public TStagedOutput {
 public:
  TStagedDescriptor(int fd, fs::path named, std::string_view bytes, std::string_view kind)
      : fd_(fd), named_(std::move(named)), bytes_(bytes), kind_(kind) {}
  bool IsStream() const override { return true; }
  void Place() override {
    if (::fcntl(fd_, F_GETFD) == -1) ThrowWriteError(kind_, named_, ErrorText(EBADF));
    if (const int failure = WriteAll(fd_, bytes_); failure != 0) ThrowWriteError(kind_, named_, ErrorText(failure));
  }

 private:
  int fd_;
  fs::path named_;
  std::string_view bytes_;
  std::string_view kind_;
};

// A complete temporary file in the folder held open as `folder`, renamed over
// `targetName` there when placed and removed when not. The file it replaces
// is kept under a second name, a hard link beside it, until the whole set
// is placed, so that a later failure can put it back.
class TStagedFile final : public TStagedOutput {
 public:
  TStagedFile(TDescriptor folder, std::string targetName, fs::path named, std::string_view kind)
      : folder_(std::move(folder)), targetName_(std::move(targetName)), named_(std::move(named)), kind_(kind) {}
  ~TStagedFile() override {
    if (created_ && !placed_) UnlinkInFolder(folder_.Get(), temporaryName_);
    Settle();
  }
  bool IsStream() const override { return false; }
  bool Interrupted() const { return guard_ && guard_->Interrupted(); }

  // Creates the temporary file `name` in the folder, for writing; its
  // descriptor, or -1 with errno set (EEXIST when the name is taken). The
  // name is guarded before the file exists, so that no moment passes with
  // the file there and no signal to remove it.
  int CreateTemporary(std::string name) {
    temporaryName_ = std::move(name);
    guard_.reset();
    guard_.emplace(folder_.Get(), temporaryName_);
    const int fd = ::openat(folder_.Get(), temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created_ = fd >= 0;
    return fd;
  }

  bool KeepOldVersion() override {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = NewTemporaryName();
      // Guarded like the temporary: a signal removes the second name, and
      // the file keeps its own.
      keptGuard_.emplace(folder_.Get(), name);
      if (LinkInFolder(folder_.Get(), targetName_, name) == 0) {
        keptName_ = std::move(name);
        return true;
      }
      const int error = errno;
      keptGuard_.reset();
      if (error == EEXIST) continue;
      // No file there yet: taking the rename back is removing the new one.
      newFile_ = error == ENOENT;
      return newFile_;
    }
    return false;
  }

  void Place() override {
    if (Interrupted()) ThrowWriteError(kind_, named_, "interrupted");
    if (RenameInFolder(folder_.Get(), temporaryName_, targetName_) != 0) {
      ThrowWriteError(kind_, named_, Interrupted() ? "interrupted" : ErrorText(errno));
    }
    placed_ = true;
  }

  void Undo() noexcept override {
    if (!placed_) return;
    if (!keptName_.empty()) {
      // Renamed over the new file, the old one is back whole; should even
      // that fail, it stays under its second name rather than be lost.
      if (RenameInFolder(folder_.Get(), keptName_, targetName_) == 0) keptName_.clear();
      keptGuard_.reset();
    } else if (newFile_) {
      UnlinkInFolder(folder_.Get(), targetName_);
    }
  }

  void Settle() noexcept override {
    if (keptGuard_ && !keptName_.empty()) UnlinkInFolder(folder_.Get(), keptName_);
    keptName_.clear();
    keptGuard_.reset();
  }

 private:
  // One descriptor of the folder for each file, never a duplicate: under
  // node, closing one duplicate closes them all.
  TDescriptor folder_;
  std::string temporaryName_;
  std::string targetName_;
  fs::path named_;
  std::string_view kind_;
  std::optional<TRemoveOnInterrupt> guard_;
  // The replaced file's second name, while it is kept.
  std::string keptName_;
  std::optional<TRemoveOnInterrupt> keptGuard_;
  bool newFile_ = false;
  bool created_ = false;
  bool placed_ = false;
};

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

// One object of the file system: an inode number is unique only within
// its device (two fresh mounts of tmpfs both number their first file 2).
bool SameFileObject(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lowest of this process's descriptors that is open for writing on the
// very object `reached` describes (the same device and inode), whatever name
// led there: /dev/stdout, fd/1 from /dev, /proc/self/root/..., a link, or the
// file's own name when the shell opened it with "> out". That descriptor is
// the stream the user meant, shared offset and all: after `--format csv` the
// picture follows the data in `> out`, it does not replace the file that
// holds it. The descriptors are read from /proc/self/fd into a buffer on the
// stack, so this works when memory has run out.
#ifdef __EMSCRIPTEN__
// Whether node's descriptor `fd`, one of the three the runtime passes
// through as its own, is open on what `path` leads to. The runtime knows
// these descriptors by no path, so node is asked.
EM_JS(int, NodeDescriptorIsOn, (int fd, const char* path), {
  if (!FS.getStream(fd)) return 0;
  try {
    const fs = require("fs");
    const open = fs.fstatSync(fd, {bigint : true});
    const named = fs.statSync(UTF8ToString(path), {bigint : true});
    return open.dev === named.dev && open.ino === named.ino ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// A WebAssembly program under node has no /proc to list its descriptors
// in; of the descriptors node passes through, standard output and error
// are the ones open for writing.
std::optional<int> OwnDescriptorOn(const fs::path& path, const struct stat&) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (NodeDescriptorIsOn(fd, path.c_str()) != 0) return fd;
  }
  return std::nullopt;
}
#else
std::optional<int> OwnDescriptorOn(const fs::path&, const struct stat& reached) {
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
      if (SameFileObject(open, reached) && (!found || fd < *found)) found = fd;
    }
  }
  ::close(folder);
  return found;
}
#endif

// Opens what `path` names (following every link) for writing straight: a
// pipe, a terminal, a device. The open never waits: a named pipe that no
// program reads is refused at once instead of holding the program until one
// comes.
TDescriptor OpenStream(const fs::path& path, std::string_view kind, int extraFlags) {
  TDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | extraFlags));
  if (fd.Get() < 0) {
    ThrowWriteError(kind, path, errno == ENXIO ? "a pipe that no program reads" : ErrorText(errno));
  }
  struct stat opened {};
  const bool fits = ::fstat(fd.Get(), &opened) == 0 &&
                    (S_ISREG(opened.st_mode) || S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode));
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (!fits || flags == -1 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
    ThrowWriteError(kind, path, "not a file, a pipe or a device");
  }
  return fd;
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

#ifdef MORVENA_FILES_ACL
// The group bits that `list` grants the owning group itself. In a file with
// named entries the mode's group bits are the list's mask, which may grant
// more.
mode_t OwningGroupBits(acl_t list) {
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    acl_permset_t permissions = nullptr;
    if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ || acl_get_permset(entry, &permissions) != 0) {
      continue;
    }
    return static_cast<mode_t>((acl_get_perm(permissions, ACL_READ) == 1 ? S_IRGRP : 0) |
                               (acl_get_perm(permissions, ACL_WRITE) == 1 ? S_IWGRP : 0) |
                               (acl_get_perm(permissions, ACL_EXECUTE) == 1 ? S_IXGRP : 0));
  }
  return 0;
}
#endif

// The old file's access list (its named users and groups and their mask)
// on the new one, after its mode: copying the mode alone would give the
// owning group the mask's bits, more than it had. Where the list cannot be
// set, the owning group keeps no more than its own bits, so a replace never
// widens access. 0 or the errno of a failure that leaves the file wider.
int TakeOverAccessList([[maybe_unused]] int fd, [[maybe_unused]] const fs::path& old,
                       [[maybe_unused]] const struct stat& oldStatus) {
#ifdef MORVENA_FILES_ACL
  acl_t list = acl_get_file(old.c_str(), ACL_TYPE_ACCESS);
  if (list == nullptr) return 0;  // no lists on this file system: the mode is all
  int failure = 0;
  if (acl_equiv_mode(list, nullptr) != 0 && acl_set_fd(fd, list) != 0) {
    const mode_t mode = (oldStatus.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID | S_IRWXG}) | OwningGroupBits(list);
    if (::fchmod(fd, mode) != 0) failure = errno;
  }
  acl_free(list);
  return failure;
#else
  return 0;
#endif
}

// The bytes in a new temporary file beside `target`, which exists as
// `existing` (or not, for nullptr).
std::unique_ptr<TStagedOutput> StageRegularFile(const fs::path& named, const fs::path& target,
                                                const struct stat* existing, std::string_view bytes,
                                                std::string_view kind) {
  const fs::path folderPath = target.has_parent_path() ? target.parent_path() : ".";
  TDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) ThrowWriteError(kind, named, ErrorText(errno));
  const std::string targetName = target.filename().string();
  // Renaming needs only the folder's permission; the file's own is what the
  // user expects to be asked. Checked with the effective ids, as open(2) would.
  if (existing != nullptr && ::faccessat(folder.Get(), targetName.c_str(), W_OK, AT_EACCESS) != 0) {
    ThrowWriteError(kind, named, ErrorText(errno));
  }
  if (::faccessat(folder.Get(), ".", W_OK | X_OK, AT_EACCESS) != 0) ThrowWriteError(kind, named, ErrorText(errno));

  auto staged = std::make_unique<TStagedFile>(std::move(folder), targetName, named, kind);
  for (int attempt = 0;; ++attempt) {
    const int fd = staged->CreateTemporary(NewTemporaryName());
    if (fd < 0) {
      const int error = errno;
      if (error == EEXIST && attempt < 100) continue;
      ThrowWriteError(kind, named, ErrorText(error));
    }
    TDescriptor file(fd);
    int failure = existing != nullptr ? TakeOverOwnerAndMode(file.Get(), *existing) : 0;
    if (failure == 0 && existing != nullptr) failure = TakeOverAccessList(file.Get(), target, *existing);
    if (failure == 0) failure = WriteAll(file.Get(), bytes);
    if (const int closeFailure = file.Close(); failure == 0) failure = closeFailure;
    if (failure != 0) ThrowWriteError(kind, named, ErrorText(failure));
    if (staged->Interrupted()) ThrowWriteError(kind, named, "interrupted");
    return staged;
  }
}

}  // namespace

fs::path FollowedLinks(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0;; ++hops) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    if (hops == kMaxLinksFollowed) throw std::system_error(ELOOP, std::generic_category());
    const fs::path target = fs::read_symlink(current);
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

#ifdef __EMSCRIPTEN__
namespace {

// Under node the program's descriptors are node's emulation of them, not
// the process's: /dev/stdout leads through node's own descriptor 1 to a
// file the program would replace, data and all. Such a name, or a link
// that leads through one, is refused rather than followed.
bool NamesADescriptor(const fs::path& path) {
  const std::string text = path.lexically_normal().string();
  return text == "/dev/stdin" || text == "/dev/stdout" || text == "/dev/stderr" || text.starts_with("/dev/fd/") ||
         text.starts_with("/proc/");
}

// What this build cannot keep its promises for is refused in words: a
// descriptor's name, and anything but a regular file (node would wait on a
// named pipe for a reader, and seek in a pipe or terminal).
void RefuseWhatNodeCannotWrite(const fs::path& path, std::string_view kind) {
  constexpr const char* kHint = " (\"-\" is standard output)";
  fs::path current = path;
  for (int hops = 0; hops <= kMaxLinksFollowed; ++hops) {
    if (NamesADescriptor(current)) {
      ThrowWriteError(kind, path, std::string("a descriptor's name, which this build cannot follow") + kHint);
    }
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0) return;  // a new file
    if (!S_ISLNK(status.st_mode)) {
      if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        ThrowWriteError(kind, path, std::string("a pipe or device, which this build cannot write") + kHint);
      }
      return;
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return;  // said below, as on every build
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
}

}  // namespace
#endif

std::unique_ptr<TStagedOutput> StageOutput(const fs::path& path, std::string_view bytes, std::string_view kind) {
  if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
    ThrowWriteError(kind, path, ErrorText(EISDIR));
  }
  // What the name leads to, asked of the kernel: it also follows the links of
  // /proc, which name a pipe or terminal by no path at all.
  struct stat reached {};
  const bool exists = ::stat(path.c_str(), &reached) == 0;
#ifdef __EMSCRIPTEN__
  // Standard output by any name is written through it, as natively; any
  // other descriptor's name, pipe or device is refused.
  if (exists) {
    if (const std::optional<int> fd = OwnDescriptorOn(path, reached)) {
      return std::make_unique<TStagedDescriptor>(*fd, path, bytes, kind);
    }
  }
  RefuseWhatNodeCannotWrite(path, kind);
#endif
  if (!exists && errno != ENOENT) {
    ThrowWriteError(kind, path, ErrorText(errno));
  }
  if (!exists && SpellsOwnDescriptor(path)) {
    ThrowWriteError(kind, path, ErrorText(EBADF));
  }
  if (exists) {
    if (const std::optional<int> fd = OwnDescriptorOn(path, reached)) {
      return std::make_unique<TStagedDescriptor>(*fd, path, bytes, kind);
    }
  }
  if (exists && S_ISDIR(reached.st_mode)) {
    ThrowWriteError(kind, path, ErrorText(EISDIR));
  }
  if (exists && S_ISBLK(reached.st_mode)) {
    ThrowWriteError(kind, path, "a block device, not a file");
  }
  if (exists && !S_ISREG(reached.st_mode)) {
    // Renaming over a pipe or a device would replace it, not write to it.
    return std::make_unique<TStagedStream>(OpenStream(path, kind, 0), path, bytes, kind);
  }

  fs::path target;
  try {
    target = FollowedLinks(path);
  } catch (const std::system_error& error) {  // a filesystem_error too
    ThrowWriteError(kind, path, ErrorText(error.code().value()));
  }
  struct stat existing {};
  const bool targetExists = ::lstat(target.c_str(), &existing) == 0;
  if (exists && (!targetExists || !SameFileObject(existing, reached))) {
    // Another process's descriptor (/proc/PID/fd/N) on a file deleted or
    // moved since: its name leads elsewhere, so the file is written in place.
    return std::make_unique<TStagedStream>(OpenStream(path, kind, O_TRUNC), path, bytes, kind);
  }
  return StageRegularFile(path, target, targetExists ? &existing : nullptr, bytes, kind);
}

int WriteToStandardOutput(std::string_view bytes) { return WriteToDescriptor(STDOUT_FILENO, bytes); }

int WriteToDescriptor(int fd, std::string_view bytes) { return WriteAll(fd, bytes); }

bool DescriptorLeadsTo(int fd, const fs::path& path) {
#ifdef __EMSCRIPTEN__
  return NodeDescriptorIsOn(fd, path.c_str()) != 0;
#else
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && SameFileObject(open, named);
#endif
}

}  // namespace morvena
