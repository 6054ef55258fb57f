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
// and inode), or, for a file that does not exist yet, by the folder and name
// its links lead to. A usage error too when a picture would go where the
// program reads its standard input from (/dev/stdin, or the file the shell
// opened with "< in").
std::optional<TUsageError> CheckPictureDestinations(const TCliOptions& options);

}  // namespace morvena::cli
