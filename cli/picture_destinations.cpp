#include "cli/picture_destinations.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_output.h"

namespace morvena::cli {
namespace {

namespace fs = std::filesystem;

// What a picture name leads to: a device and inode, and for a file still to
// be created its name in the folder of that device and inode.
struct TDestination {
  dev_t device = 0;
  ino_t inode = 0;
  std::string newName;

  friend bool operator==(const TDestination&, const TDestination&) = default;
};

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

}  // namespace

std::optional<TUsageError> CheckPictureDestinations(const TCliOptions& options) {
  if (!options.pngPath || !options.svgPath) return std::nullopt;
  const std::optional<TDestination> png = DestinationOf(*options.pngPath);
  const bool same = *options.pngPath == *options.svgPath || (png && png == DestinationOf(*options.svgPath));
  if (!same) return std::nullopt;
  const bool standardOutput = *options.pngPath == kStandardOutputPath || *options.svgPath == kStandardOutputPath;
  return TUsageError{standardOutput ? std::string("--png and --svg cannot both write to standard output")
                                    : "--png and --svg cannot both write " + QuotedForMessage(*options.pngPath)};
}

}  // namespace morvena::cli
