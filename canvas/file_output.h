#pragma once
// Writing a finished file — a picture or exported data — whole or not at all.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace morvena {

// A file that could not be written. The message is one line naming the kind
// of file, the file and the reason, e.g.
//   cannot write PNG file "out/plot.png": No such file or directory
class TFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path`: they go to a new temporary file in the same
// folder, which is then renamed over `path`, so a reader sees either the old
// file or the complete new one. On any failure the temporary file is removed,
// `path` is left as it was, and TFileWriteError is thrown; `kind` ("PNG",
// "SVG", "CSV" ...) names the file in its message. An existing `path` must be
// a regular file or a symbolic link; a link is replaced by the file, not
// followed.
// (The data is not synced to the disk before the rename: a crash of the
// machine itself may still leave an empty file.)
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view kind);

}  // namespace morvena
