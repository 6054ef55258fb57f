#include "cli/picture_destinations.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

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

std::optional<TDestination> DestinationOf(const std::string& name) {
  if (name == kStandardOutputPath) return IdentityOf(::GetStdHandle(STD_OUTPUT_HANDLE));
  const fs::path path = PathOfName(name);
  if (std::optional<TDestination> file = IdentityOf(path)) return file;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!path.has_filename()) return std::nullopt;
  std::optional<TDestination> inFolder = IdentityOf(folder);
  if (inFolder) inFolder->newName = NameOfPath(path.filename());
  return inFolder;
}
#else
std::optional<TDestination> DestinationOf(const std::string& name) {
  struct stat status {};
  if (name == kStandardOutputPath) {
    if (::fstat(STDOUT_FILENO, &status) != 0) return std::nullopt;
    return TDestination{status.st_dev, status.st_ino, {}};
  }
  if (::stat(name.c_str(), &status) == 0) return TDestination{status.st_dev, status.st_ino, {}};
  const fs::path path(name);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (!path.has_filename() || ::stat(folder.c_str(), &status) != 0) return std::nullopt;
  return TDestination{status.st_dev, status.st_ino, path.filename().string()};
}
#endif

}  // namespace

std::optional<TUsageError> CheckPictureDestinations(const TCliOptions& options) {
  const std::vector<TPictureRequest> pictures = PictureRequests(options);
  std::vector<std::optional<TDestination>> destinations;
  for (const TPictureRequest& picture : pictures) destinations.push_back(DestinationOf(picture.path));
  for (std::size_t first = 0; first < pictures.size(); ++first) {
    for (std::size_t second = first + 1; second < pictures.size(); ++second) {
      const TPictureRequest& a = pictures[first];
      const TPictureRequest& b = pictures[second];
      const bool same = a.path == b.path || (destinations[first] && destinations[first] == destinations[second]);
      if (!same) continue;
      const std::string both = "--" + std::string(a.option) + " and --" + std::string(b.option);
      const bool standardOutput = a.path == kStandardOutputPath || b.path == kStandardOutputPath;
      return TUsageError{standardOutput ? both + " cannot both write to standard output"
                                        : both + " cannot both write " + QuotedForMessage(a.path)};
    }
  }
  return std::nullopt;
}

}  // namespace morvena::cli
