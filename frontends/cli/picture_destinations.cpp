#include "cli/picture_destinations.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "files/descriptor_write.h"
#include "files/file_output.h"
#include "files/path_name.h"

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;

// What a picture name leads to: a device and inode, and for a file still to
// be created its name in the folder of that device and inode.
struct TDestination {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::string newName;

  friend bool operator==(const TDestination&, const TDestination&) = default;
};

#ifdef _WIN32
// Windows names a file by its volume's serial number and its index there.
std::optional<TDestination> IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &information);
  if (!known) return std::nullopt;
  return TDestination{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, {}};
}

std::optional<TDestination> IdentityOf(const fs::path& path) {
  const HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  std::optional<TDestination> identity = IdentityOf(handle);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  return identity;
}

// A new name as Windows resolves it: the full path, without the dots and
// blanks Windows drops from its end ("x.svg." and "x.svg " are x.svg),
// and the name in one case, as the file system's upper-case table folds it
// (CharUpperBuffW: "plot.png" and "PLOT.png", "π.png" and "Π.png" are one
// file).
std::optional<fs::path> AsWindowsResolves(const fs::path& path) {
  const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return std::nullopt;
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return std::nullopt;
  full.resize(written);
  while (!full.empty() && (full.back() == L'.' || full.back() == L' ')) full.pop_back();
  return fs::path(full);
}

std::wstring InOneCase(std::wstring text) {
  if (!text.empty()) ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::optional<TDestination> DestinationOf(const std::string& name) {
  if (name == kStandardOutputPath) return IdentityOf(::GetStdHandle(STD_OUTPUT_HANDLE));
  const fs::path path = PathOfName(name);
  if (std::optional<TDestination> file = IdentityOf(path)) return file;
  if (!path.has_filename()) return std::nullopt;
  const std::optional<fs::path> resolved = AsWindowsResolves(path);
  if (!resolved || !resolved->has_filename()) return std::nullopt;
  std::optional<TDestination> inFolder = IdentityOf(resolved->parent_path());
  if (inFolder) inFolder->newName = NameOfPath(fs::path(InOneCase(resolved->filename().native())));
  return inFolder;
}
#else
std::optional<TDestination> OfDescriptor(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return TDestination{status.st_dev, status.st_ino, {}};
}

std::optional<TDestination> DestinationOf(const std::string& name) {
  if (name == kStandardOutputPath) return OfDescriptor(STDOUT_FILENO);
  struct stat status {};
  if (::stat(name.c_str(), &status) == 0) return TDestination{status.st_dev, status.st_ino, {}};
  // A file still to be created, perhaps at the end of a link that leads
  // nowhere yet: the name the links lead to, in its folder.
  fs::path path;
  try {
    path = FollowedLinks(name);
  } catch (const std::exception&) {
    return std::nullopt;  // the writer says what is wrong with the name
  }
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!path.has_filename() || ::stat(folder.c_str(), &status) != 0) return std::nullopt;
  return TDestination{status.st_dev, status.st_ino, path.filename().string()};
}
#endif

// What the program reads its input from, when that is a file or a pipe open
// for reading only: a picture written there would replace the file being
// read, or fill a pipe that only this program reads and wait on it for ever.
// (A device such as /dev/null may be both.)
std::optional<TDestination> StandardInput() {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  return std::nullopt;  // known by no identity here: IsStandardInput asks the writer
#else
  const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  struct stat status {};
  if (flags == -1 || (flags & O_ACCMODE) != O_RDONLY || ::fstat(STDIN_FILENO, &status) != 0) return std::nullopt;
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return std::nullopt;
  return TDestination{status.st_dev, status.st_ino, {}};
#endif
}

// Whether the picture `path`, which leads to `destination`, would go where
// standard input is read from.
bool IsStandardInput(const std::string& path, const std::optional<TDestination>& destination,
                     const std::optional<TDestination>& input) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  static_cast<void>(destination);
  static_cast<void>(input);
  if (path == kStandardOutputPath) return false;
#ifdef __EMSCRIPTEN__
  // A device such as /dev/null may be both, as natively.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode)) return false;
#endif
  return DescriptorLeadsTo(STDIN_FILENO, PathOfName(path));
#else
  static_cast<void>(path);
  return input && destination == input;
#endif
}

// Whether `a` and `b`, which lead to `destinationA` and `destinationB`, are
// one place: the same name, the same file, or standard output by "-" and by
// a name (under node and Wine, whose standard descriptors have no identity
// here, asked of the writer).
bool SameDestination(const std::string& a, const std::string& b, const std::optional<TDestination>& destinationA,
                     const std::optional<TDestination>& destinationB) {
  if (a == b || (destinationA && destinationA == destinationB)) return true;
  return (a == kStandardOutputPath && DescriptorLeadsTo(STDOUT_FILENO, PathOfName(b))) ||
         (b == kStandardOutputPath && DescriptorLeadsTo(STDOUT_FILENO, PathOfName(a)));
}

}  // namespace

std::optional<TUsageError> CheckPictureDestinations(const TCliOptions& options) {
  const std::vector<TPictureRequest> pictures = PictureRequests(options);
  std::vector<std::optional<TDestination>> destinations;
  for (const TPictureRequest& picture : pictures) destinations.push_back(DestinationOf(picture.path));
  const std::optional<TDestination> input = StandardInput();
  for (std::size_t first = 0; first < pictures.size(); ++first) {
    const TPictureRequest& a = pictures[first];
    if (IsStandardInput(a.path, destinations[first], input)) {
      return TUsageError{"--" + std::string(a.option) + " cannot write " + QuotedForMessage(a.path) +
                         ": it is the program's standard input"};
    }
    for (std::size_t second = first + 1; second < pictures.size(); ++second) {
      const TPictureRequest& b = pictures[second];
      if (!SameDestination(a.path, b.path, destinations[first], destinations[second])) continue;
      const std::string both = "--" + std::string(a.option) + " and --" + std::string(b.option);
      const bool standardOutput = a.path == kStandardOutputPath || b.path == kStandardOutputPath;
      return TUsageError{standardOutput ? both + " cannot both write to standard output"
                                        : both + " cannot both write " + QuotedForMessage(a.path)};
    }
  }
  return std::nullopt;
}

}  // namespace morvena::cli
