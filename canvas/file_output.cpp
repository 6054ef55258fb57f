#include "canvas/file_output.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvena {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

[[noreturn]] void ThrowWriteError(std::string_view kind, const std::filesystem::path& path,
                                  const std::string& reason) {
  throw TFileWriteError("cannot write " + std::string(kind) + " file \"" + path.string() + "\": " + reason);
}

// A new file beside `path`, created here and by no one else; its name and
// descriptor. Readable and writable as umask allows, as `path` would be. The
// name is short so that it fits wherever `path`'s own name fits.
std::pair<std::filesystem::path, int> CreateTemporaryFile(std::string_view kind, const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string stem = ".morvena-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0;; ++attempt) {
    std::filesystem::path temporary = folder / (stem + std::to_string(counter.fetch_add(1)));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      return {std::move(temporary), fd};
    }
    if (errno != EEXIST || attempt == 100) {
      ThrowWriteError(kind, path, ErrnoText(errno));
    }
  }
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
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view kind) {
  if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
    ThrowWriteError(kind, path, ErrnoText(EISDIR));
  }
  // Renaming over a device or a pipe would replace it, not write to it.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    ThrowWriteError(kind, path, S_ISDIR(existing.st_mode) ? ErrnoText(EISDIR) : "not a regular file");
  }
  const auto [temporary, fd] = CreateTemporaryFile(kind, path);
  const int writeErrno = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  const int closeErrno = errno;
  std::string reason;
  if (writeErrno != 0) {
    reason = ErrnoText(writeErrno);
  } else if (!closed) {
    reason = ErrnoText(closeErrno);
  } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = ErrnoText(errno);
  } else {
    return;
  }
  ::unlink(temporary.c_str());
  ThrowWriteError(kind, path, reason);
}

}  // namespace morvena
