#pragma once
// Where the pictures of one command line go, checked before anything is
// written: two pictures in one file, or on one stream, would make neither
// readable.

#include <optional>

#include "cli/options.h"

namespace morvena::cli {

// A usage error when two of --png, --svg and --ppm lead to the same place: the same name,
// standard output by "-" and by another name (/dev/stdout), or one file by
// two names (a link, "./"). Names are compared by what they lead to (device
// and inode), or, for a file that does not exist yet, by its folder and
// name.
std::optional<TUsageError> CheckPictureDestinations(const TCliOptions& options);

}  // namespace morvena::cli
